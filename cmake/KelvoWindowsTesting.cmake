# GoogleTest for the Windows cross build. No mingw build of it is packaged,
# so it is built here from the sources Debian ships with libgtest-dev; it
# defines the GTest:: names the Linux build gets from find_package(GTest).
set(KELVO_GTEST_SOURCE_DIR /usr/src/googletest/googletest
    CACHE PATH "GoogleTest sources built for the cross build")
if(NOT EXISTS ${KELVO_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${KELVO_GTEST_SOURCE_DIR} (Debian: googletest)")
endif()
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELVO_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(GoogleTest)

# Listing a test program's cases runs it under Wine: at build time that
# would need a wineserver during the build, and the first start of a
# program in a prefix takes seconds. So every suite is listed when ctest
# runs it, with room for a cold start.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(KELVO_GTEST_DISCOVERY_TIMEOUT 120 CACHE STRING "Seconds to list one suite's cases under Wine")
macro(gtest_discover_tests)
  _gtest_discover_tests(${ARGV} DISCOVERY_TIMEOUT ${KELVO_GTEST_DISCOVERY_TIMEOUT})
endmacro()
