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

# Listing a test program's cases runs it under Wine, and the first start of
# a program in a prefix takes seconds: room for a cold start
# (kelvo_discover_tests, cmake/KelvoTesting.cmake, lists them when ctest runs).
set(KELVO_TEST_DISCOVERY_TIMEOUT 120 CACHE STRING "Seconds to list one suite's cases under Wine")

# Every program that uses GoogleTest walks its heaps when its tests are done
# and fails on a damaged one (tests/heap_validation.cpp). Its only symbols
# are internal, so the copy a static library compiles is never linked; the
# program's own copy is.
target_sources(gtest INTERFACE ${PROJECT_SOURCE_DIR}/tests/heap_validation.cpp)
