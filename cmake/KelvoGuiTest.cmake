# Window tests, the same sources against whichever backend KELVO_BACKEND
# chose. What a backend needs around its tests (platform, display,
# emulator) is set here and nowhere else: a new backend adds its branch to
# kelvo_gui_test_environment.

# The environment every window test of the chosen backend runs in; also
# sets <out>_PROPERTIES to any further test properties it needs.
function(kelvo_gui_test_environment out)
  set(properties "")
  if(KELVO_BACKEND STREQUAL "qt")
    # No display needed: Qt's offscreen platform.
    set(environment "QT_QPA_PLATFORM=offscreen")
  elseif(KELVO_BACKEND STREQUAL "win32")
    # Run under Wine through the cross build's emulator, on the virtual X
    # server of the test session (scripts/wine-session.sh). One at a time:
    # the programs share that desktop, and a window of one taking the
    # foreground leaves the others without a focus.
    set(environment "")
    set(properties RUN_SERIAL TRUE)
  else()
    set(environment "")
  endif()
  set(${out} "${environment}" PARENT_SCOPE)
  set(${out}_PROPERTIES "${properties}" PARENT_SCOPE)
endfunction()

# kelvo_add_gui_test(<target> [PREFIX <test name prefix>]
#                    SOURCES <file>... [LIBRARIES <lib>...] [ENVIRONMENT <VAR=value>...])
# A GoogleTest program of window tests linked with the shared support, the
# chosen backend and its test support; each case becomes a ctest test.
function(kelvo_add_gui_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "SOURCES;LIBRARIES;ENVIRONMENT")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} kelvo_gui_test_support kelvo_backend
                                          kelvo_backend_testing)
  kelvo_gui_test_environment(environment)
  list(APPEND environment ${arg_ENVIRONMENT})
  set(properties ${environment_PROPERTIES})
  if(environment)
    set(properties PROPERTIES ${properties} ENVIRONMENT "${environment}")
  elseif(properties)
    set(properties PROPERTIES ${properties})
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()
