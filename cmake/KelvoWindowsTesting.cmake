# GoogleTest for the Windows cross build: no mingw build of it is packaged.
include(KelvoGTestFromSource)

# Listing a test program's cases runs it under Wine, and the first start of
# a program in a prefix takes seconds: room for a cold start
# (kelvo_discover_tests, cmake/KelvoTesting.cmake, lists them when ctest runs).
set(KELVO_TEST_DISCOVERY_TIMEOUT 120 CACHE STRING "Seconds to list one suite's cases under Wine")

# Every program that uses GoogleTest walks its heaps when its tests are done
# and fails on a damaged one (tests/heap_validation.cpp). Its only symbols
# are internal, so the copy a static library compiles is never linked; the
# program's own copy is.
target_sources(gtest INTERFACE ${PROJECT_SOURCE_DIR}/tests/heap_validation.cpp)

# kelvo_add_wine_session_test(<group>.<folder>.<name> SESSION_TIMEOUT <seconds>
#                             TIMEOUT <seconds> COMMAND <command> [<arg>...])
# A test that runs <command> in a Wine session of its own
# (scripts/wine-session.sh: private prefix, one persistent wineserver, Xvfb
# with openbox) on a display the X server picks, even inside the session
# that the whole test run may already have. The session ends itself, and
# everything in it, after SESSION_TIMEOUT seconds, before ctest would have
# to kill it at TIMEOUT. Alone on the machine: a busy one would stretch
# every bounded wait. Labelled with its group; further properties with
# set_tests_properties.
function(kelvo_add_wine_session_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SESSION_TIMEOUT;TIMEOUT" "COMMAND")
  string(REGEX MATCH "^[^.]+" group "${name}")
  add_test(NAME ${name}
           COMMAND env -u KELVO_WINE_DISPLAY KELVO_WINE_SESSION_TIMEOUT=${arg_SESSION_TIMEOUT}
                   bash ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES
                       LABELS ${group} TIMEOUT ${arg_TIMEOUT} RUN_SERIAL TRUE)
endfunction()
