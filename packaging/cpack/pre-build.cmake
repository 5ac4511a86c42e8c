# Run by cpack once the files are staged, before each package is made
# (CPACK_PRE_BUILD_SCRIPTS).
#
# Linux programs: stripped of the compiler's notes too, as Debian's
# dh_strip does (cpack's own strip keeps .comment).
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_KELVO_STRIP)
  file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
  foreach(program ${programs})
    execute_process(COMMAND "${CPACK_KELVO_STRIP}" --remove-section=.comment --remove-section=.note
                            "${program}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Could not strip ${program}")
    endif()
  endforeach()
endif()

# Every staged file and folder gets the source's date (project-config.cmake
# chose it), so no build time ends up in a package: the .deb's tar members,
# the .zip's entries and the times NSIS keeps for the files it installs.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not set the staged files' dates")
  endif()
endif()

# The Windows program, signed where it is staged when a certificate is given;
# signing keeps the date set above.
if(CPACK_KELVO_SIGNED_PROGRAM AND NOT "$ENV{SIGN_PKCS12}" STREQUAL "")
  file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*${CPACK_KELVO_SIGNED_PROGRAM}")
  if(NOT programs)
    message(FATAL_ERROR "${CPACK_KELVO_SIGNED_PROGRAM} is not among the staged files")
  endif()
  foreach(program ${programs})
    execute_process(COMMAND bash "${CPACK_KELVO_SOURCE_DIR}/scripts/sign-windows.sh" "${program}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Signing ${program} failed")
    endif()
  endforeach()
endif()
