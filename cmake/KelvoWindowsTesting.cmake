# GoogleTest for the Windows cross build: no mingw build of it is packaged.
include(KelvoGTestFromSource)

# Listing a test program's cases runs it under Wine, and the first start of
# a program in a prefix takes seconds: room for a cold start
# (kelvo_discover_tests, cmake/KelvoTesting.cmake, lists them when ctest runs).
set(KELVO_TEST_DISCOVERY_TIMEOUT 120 CACHE STRING "Seconds to list one suite's cases under Wine")
