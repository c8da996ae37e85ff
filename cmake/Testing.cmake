# Test and benchmark helpers.
#
#   sl_add_test(<name> SOURCES ... [LIBS ...] [LABELS unit|gui|gl|slow ...] [RUN_SERIAL])
#   sl_add_benchmark(<name> SOURCES ... [LIBS ...])
#
# Tests run from ctest with per-test discovery. Tests labelled gui or gl get a
# display through tools/with-display; every other test runs with none. Tests
# labelled sanitize run once more in the asan and tsan builds (target
# sanitize_tests builds just those). RUN_SERIAL tests run while no other test runs (for example
# because they need most of the machine's memory).
#
# Benchmarks live in a folder named benchmarks/ beside the tests/ of the code they measure; the
# target `bench` builds and runs them all.

enable_testing()
include(GoogleTest)

set(SL_WITH_DISPLAY ${CMAKE_SOURCE_DIR}/tools/with-display)
set(SL_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)
add_custom_target(sanitize_tests)

function(sl_add_test name)
  cmake_parse_arguments(T "RUN_SERIAL" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Instrumented code of a debug build runs many times slower: the sanitizer builds give each
  # test four times as long.
  if(SL_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
  endif()
  add_executable(${name} ${T_SOURCES})
  # Tests live apart from the programs: the simulated USB library sits beside them.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SL_TEST_OUTPUT_DIR})
  sl_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(env "SL_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}" "SL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if("gui" IN_LIST T_LABELS OR "gl" IN_LIST T_LABELS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${SL_WITH_DISPLAY})
  else()
    list(APPEND env "DISPLAY=")
  endif()
  if("sanitize" IN_LIST T_LABELS)
    add_dependencies(sanitize_tests ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT})
  # gtest_discover_tests flattens list-valued PROPERTIES (only the first label or
  # environment entry would survive), so the lists are set once discovery has run.
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props}
    "foreach(t IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${T_LABELS}\" ENVIRONMENT \"${env}\")\n"
    "endforeach()\n")
  if(T_RUN_SERIAL)
    file(APPEND ${props}
      "foreach(t IN LISTS ${name}_TESTS)\n"
      "  set_tests_properties(\"\${t}\" PROPERTIES RUN_SERIAL TRUE)\n"
      "endforeach()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

add_custom_target(bench)
function(sl_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${B_SOURCES})
  sl_warnings(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  add_custom_target(run_${name} COMMAND ${name} --benchmark_counters_tabular=true
                    DEPENDS ${name} USES_TERMINAL)
  add_dependencies(bench run_${name})
endfunction()

# libFuzzer targets (clang only), built by target `fuzzers` and run by tools/run-fuzzers.sh:
#
#   sl_add_fuzzer(<name> SOURCES ... [LIBS ...] CORPUS <seed folder>)
#
# In the fuzz preset (SL_FUZZ) every library is compiled with coverage and the sanitizers too
# (see CompilerSettings.cmake), so the fuzzer sees the branches of the code it feeds; elsewhere
# only the harness is. Each target's name, binary and seed corpus are listed in fuzzers.txt.
add_custom_target(fuzzers)
file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
function(sl_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  sl_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(fuzzers ${name})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name} ${CMAKE_BINARY_DIR}/fuzz/${name} ${F_CORPUS}\n")
endfunction()
