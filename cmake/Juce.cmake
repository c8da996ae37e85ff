# One static build of the JUCE modules, linked by every GUI program and GUI test.
# JUCE code lives only here: never in a shared library, so a process holds one copy.
include_guard(GLOBAL)

find_package(JUCE CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(OpenGL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

set(SL_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_USE_XCURSOR=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

add_library(juce_modules STATIC EXCLUDE_FROM_ALL)
target_link_libraries(juce_modules PRIVATE
    juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra juce::juce_opengl)
target_compile_definitions(juce_modules PUBLIC ${SL_JUCE_DEFINITIONS})
# On Linux JUCE picks its debug mode from _DEBUG alone; every user must agree with the modules.
target_compile_definitions(juce_modules PUBLIC "$<$<CONFIG:Debug>:DEBUG=1>" "$<$<CONFIG:Debug>:_DEBUG=1>")
# Consumers include module headers directly: <juce_gui_basics/juce_gui_basics.h>.
target_include_directories(juce_modules SYSTEM INTERFACE ${JUCE_MODULES_DIR})
target_link_libraries(juce_modules INTERFACE
    Freetype::Freetype Fontconfig::Fontconfig OpenGL::GL PNG::PNG JPEG::JPEG ZLIB::ZLIB ${CMAKE_DL_LIBS} Threads::Threads rt)
# JUCE's own sources are not ours to keep warning-free.
target_compile_options(juce_modules PRIVATE -w)
