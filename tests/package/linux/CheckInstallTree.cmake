# Installs a build folder with prefix /usr into a fresh DESTDIR and checks
# that the files there are exactly those of a committed list: a stray file
# (a library's install rule, a leftover) fails as surely as a missing one.
# Usage: cmake -DBUILD_DIR=<build> -DDESTDIR=<scratch> -DEXPECTED=<list> -P CheckInstallTree.cmake
foreach(var BUILD_DIR DESTDIR EXPECTED)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${DESTDIR})
set(ENV{DESTDIR} ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

# Symbolic links are listed as files: a package ships them as such.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${DESTDIR} ${DESTDIR}/*)
file(STRINGS ${EXPECTED} expected REGEX "^[^#]")

set(missing ${expected})
set(extra ${installed})
if(installed)
  list(REMOVE_ITEM missing ${installed})
endif()
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
if(missing OR extra)
  list(JOIN missing " " missing)
  list(JOIN extra " " extra)
  message(FATAL_ERROR "The install does not match ${EXPECTED}.\n"
                      "Missing: ${missing}\nNot listed: ${extra}")
endif()
list(LENGTH installed count)
message(STATUS "${count} installed files, as listed")
