# GoogleTest built here from the sources Debian ships (package googletest)
# for builds with no packaged GoogleTest of their own (the Windows and the
# browser cross builds); it defines the GTest:: names the Linux build gets
# from find_package(GTest).
set(KELVO_GTEST_SOURCE_DIR /usr/src/googletest/googletest
    CACHE PATH "GoogleTest sources built for the cross build")
if(NOT EXISTS ${KELVO_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${KELVO_GTEST_SOURCE_DIR} (Debian: googletest)")
endif()
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELVO_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
