# Flags shared by every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Paths relative to the tree, so that every clone and worktree shares one cache.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_MAXSIZE=20G ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Several numeric routines are bit-exact down to the order of operations:
# no contraction into fused multiply-adds, no fast-math, no -march=native.
add_compile_options(-ffp-contract=off)

# Each test program links the widget library with its debug information; compressed, a build tree
# takes well under half the disk, at the price of a second per link.
add_link_options(-Wl,--compress-debug-sections=zlib)

set(SL_SANITIZE "" CACHE STRING "Sanitizers: empty, 'address,undefined' or 'thread'")
if(SL_SANITIZE)
  add_compile_options(-fsanitize=${SL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${SL_SANITIZE})
endif()

# The fuzz build: every target carries coverage for libFuzzer and the sanitizers, so that a fuzzer
# steers by the branches of the libraries it feeds and their faults stop it.
option(SL_FUZZ "Instrument all code for the libFuzzer targets (clang)" OFF)
if(SL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SL_FUZZ needs clang: use the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code only (third-party headers come in as SYSTEM).
function(sl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
