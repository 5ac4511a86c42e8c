# Window tests, the same sources against whichever backend KELVO_BACKEND
# chose. What a backend needs around its tests (platform, display,
# emulator) is set here and nowhere else: a new backend adds its branch to
# kelvo_gui_test_environment.

# The environment every window test of the chosen backend runs in.
function(kelvo_gui_test_environment out)
  if(KELVO_BACKEND STREQUAL "qt")
    # No display needed: Qt's offscreen platform.
    set(environment "QT_QPA_PLATFORM=offscreen")
  else()
    set(environment "")
  endif()
  set(${out} "${environment}" PARENT_SCOPE)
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
  set(properties "")
  if(environment)
    set(properties PROPERTIES ENVIRONMENT "${environment}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${arg_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()
