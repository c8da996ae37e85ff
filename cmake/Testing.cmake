# Test and benchmark helpers.
#
#   sl_add_test(<name> SOURCES ... [LIBS ...] [LABELS unit|gui|gl|slow ...] [RUN_SERIAL]
#               [OWN_DISPLAY])
#   sl_add_benchmark(<name> SOURCES ... [LIBS ...] [PEERS <ours>=<peer> ...])
#
# PEERS pairs a benchmark of ours with the one it is measured against (by name, its arguments
# following). Such programs run their benchmarks interleaved in random order, SL_BENCH_REPETITIONS
# times, so that the load of a shared machine falls on both alike; `bench` ends with a table of the
# pairs' medians.
#
# Tests run from ctest with per-test discovery. Tests labelled gui or gl get a
# display through tools/with-display; every other test runs with none. Tests
# labelled sanitize run once more in the asan and tsan builds (target
# sanitize_tests builds just those). RUN_SERIAL tests run while no other test runs (for example
# because they need most of the machine's memory). OWN_DISPLAY gives each test of a gui binary an X
# server of its own instead of the run's shared one: for tests that move the keyboard focus or the
# pointer.
#
# Benchmarks live in a folder named benchmarks/ beside the tests/ of the code they measure; the
# target `bench` builds and runs them all.

enable_testing()
include(GoogleTest)

set(SL_WITH_DISPLAY ${CMAKE_SOURCE_DIR}/tools/with-display)
set(SL_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)
add_custom_target(sanitize_tests)

function(sl_add_test name)
  cmake_parse_arguments(T "RUN_SERIAL;OWN_DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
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
    if(T_OWN_DISPLAY)
      list(APPEND env "SL_TEST_DISPLAY=")
    endif()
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

set(SL_BENCH_REPETITIONS 5 CACHE STRING "Repetitions of benchmarks that are measured against a peer")
set(SL_BENCH_RESULTS ${CMAKE_BINARY_DIR}/bench-results)
file(MAKE_DIRECTORY ${SL_BENCH_RESULTS})
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_custom_target(bench
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/bench-summary.py ${SL_BENCH_RESULTS}
    USES_TERMINAL)
function(sl_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;PEERS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${B_SOURCES})
  sl_warnings(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  set(result ${SL_BENCH_RESULTS}/${name}.json)
  set(options --benchmark_counters_tabular=true --benchmark_out=${result} --benchmark_out_format=json)
  string(REPLACE ";" "\n" peers "${B_PEERS}")
  file(WRITE ${SL_BENCH_RESULTS}/${name}.peers "${peers}")
  set(launch)
  if(B_PEERS)
    list(APPEND options --benchmark_enable_random_interleaving=true
         --benchmark_repetitions=${SL_BENCH_REPETITIONS} --benchmark_display_aggregates_only=true)
    # The allocator keeps what an iteration frees: otherwise it hands the top of the heap back to the
    # system after each one and the next pays the page faults again, a cost that on a virtual machine
    # can exceed a bare parse and changes from one minute to the next; ours and the peer alike.
    set(launch ${CMAKE_COMMAND} -E env
        GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912:glibc.malloc.mmap_threshold=33554432)
  endif()
  add_custom_target(run_${name}
                    COMMAND ${CMAKE_COMMAND} -E rm -f ${result}
                    COMMAND ${launch} $<TARGET_FILE:${name}> ${options}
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
