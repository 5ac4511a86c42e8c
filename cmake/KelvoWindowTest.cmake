# Window tests: the same sources against whichever backend KELVO_BACKEND
# chose. What that backend needs around its tests (platform, display,
# emulator) it says itself, in backend/<name>/testing.cmake, which defines
# kelvo_window_test_environment(<out>): the environment in <out>, further
# test properties in <out>_PROPERTIES. A backend whose window test programs
# run otherwise than the build's other programs (the browser build's: in
# Chromium, not node) names the command that runs them in <out>_EMULATOR,
# which is set on each of those programs, and the seconds listing their
# cases may take in <out>_DISCOVERY_TIMEOUT.
include(${PROJECT_SOURCE_DIR}/backend/${KELVO_BACKEND}/testing.cmake)

# kelvo_add_window_test(<target> <group>.<folder>
#                       SOURCES <file>... [LIBRARIES <lib>...] [ENVIRONMENT <VAR=value>...])
# A GoogleTest program of window tests linked with the shared support, the
# chosen backend and its test support; each case becomes a ctest test named
# <group>.<folder>.<Suite>.<Case>. They run under the C locale whatever the
# developer's is, since they expect its texts (the decimal point); a test of
# another locale sets its own.
function(kelvo_add_window_test target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES;ENVIRONMENT")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} kelvo_window_test_support kelvo_backend
                                          kelvo_backend_testing kelvo_warnings)
  set(environment_EMULATOR "")
  set(environment_DISCOVERY_TIMEOUT ${KELVO_TEST_DISCOVERY_TIMEOUT})
  kelvo_window_test_environment(environment)
  if(environment_EMULATOR)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${environment_EMULATOR}")
  endif()
  list(APPEND environment LC_ALL=C.UTF-8 LANG=C.UTF-8 ${arg_ENVIRONMENT})
  kelvo_discover_tests(${target} ${prefix} DISCOVERY_TIMEOUT ${environment_DISCOVERY_TIMEOUT}
                       PROPERTIES ${environment_PROPERTIES} ENVIRONMENT ${environment})
endfunction()

# kelvo_add_window_test_run(<name> <target> <gtest filter> [ENVIRONMENT <VAR=value>...])
# Some of <target>'s cases run once more as the ctest test <name> (labelled
# with the group its name starts with) in the backend's test environment
# with the variables given.
function(kelvo_add_window_test_run name target filter)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "ENVIRONMENT")
  string(REGEX MATCH "^[^.]+" group "${name}")
  add_test(NAME ${name} COMMAND ${target} --gtest_filter=${filter})
  kelvo_window_test_environment(environment)
  list(APPEND environment ${arg_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES LABELS ${group} ENVIRONMENT "${environment}"
                       ${environment_PROPERTIES})
endfunction()
