# How our test programs become ctest tests. Every test is named
# <group>.<folder>.<...> and labelled with its group (unit, window, backend,
# e2e, package), so `ctest -L window` or `ctest -R '^window\.loan\.'`
# selects a group or a folder (docs/testing.md).
include(GoogleTest)

# Listing a program's cases may run it under an emulator (Wine in the cross
# build, which sets a longer limit): it happens when ctest runs the
# program's tests, not at build time.
if(NOT DEFINED KELVO_TEST_DISCOVERY_TIMEOUT)
  set(KELVO_TEST_DISCOVERY_TIMEOUT 60)
endif()

# kelvo_discover_tests(<target> <group>.<folder> [DISCOVERY_TIMEOUT <seconds>]
#                      [PROPERTIES <name> <value>...] [ENVIRONMENT <VAR=value>...])
# Each GoogleTest case of <target> becomes the ctest test
# <group>.<folder>.<Suite>.<Case>, labelled <group>, with any further
# test properties and the environment given.
function(kelvo_discover_tests target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES;ENVIRONMENT")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT ${KELVO_TEST_DISCOVERY_TIMEOUT})
  endif()
  string(REGEX MATCH "^[^.]+" group "${prefix}")
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT}
    PROPERTIES LABELS ${group} ${arg_PROPERTIES})
  if(arg_ENVIRONMENT)
    # Not among the PROPERTIES: discovery passes them on as one flat list,
    # which would make every variable after the first a property name of
    # its own. ctest reads this script after the discovered tests, whose
    # names discovery leaves in <target>_TESTS.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
    file(WRITE "${script}"
         "if(${target}_TESTS)\n"
         "  set_tests_properties(\${${target}_TESTS}\n"
         "                       PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
endfunction()

# kelvo_label_tests(<group>): labels every test defined so far in the
# calling folder with <group>; for tests added with add_test.
function(kelvo_label_tests group)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES LABELS ${group})
  endif()
endfunction()
