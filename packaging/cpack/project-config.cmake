# Read by cpack before each of its generators runs (CPACK_PROJECT_CONFIG_FILE).
#
# The date of every file in the packages is the source's date: the
# environment's SOURCE_DATE_EPOCH, else the last commit's time, so that one
# commit always packs into the same bytes. makensis and the archive writers
# see it through the environment.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "${CPACK_KELVO_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()

# Windows: signed with the release certificate when one is given
# (scripts/sign-windows.sh reads it from the environment). The uninstaller is
# signed as makensis makes it, before it goes into the installer; then the
# installer itself. The program is signed in the staging folder
# (pre-build.cmake), in the installer and in the .zip alike.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_NSIS_KELVO_SIGNING "; Unsigned: no SIGN_PKCS12 was given.")
  if(NOT "$ENV{SIGN_PKCS12}" STREQUAL "")
    set(sign "bash \"${CPACK_KELVO_SOURCE_DIR}/scripts/sign-windows.sh\" \"%1\"")
    set(CPACK_NSIS_KELVO_SIGNING "!uninstfinalize '${sign}' = 0\n!finalize '${sign}' = 0")
  else()
    message(STATUS "No SIGN_PKCS12 given: the installer, its uninstaller and the program are not signed")
  endif()
endif()
