# The served folder of the web build: kelvo_web_site(<program target>) puts
# the program's .js and .wasm, the page, its start script, the manifest,
# the icons (rendered from the desktop icon, with a maskable one for
# launchers that cut their own shape) and the service worker with its list
# of versioned files. The folder is then complete for any static host.
find_program(KELVO_RSVG_CONVERT rsvg-convert)
if(NOT KELVO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the web icons: install the Debian package "
                      "librsvg2-bin (scripts/install-deps.sh does)")
endif()

function(kelvo_web_site program)
  # This file's folder, wherever the function is called from (it may be a
  # deferred call from another directory).
  set(page ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  # The served folder: KELVO_WEB_SITE_DIR when the build names one, else
  # the program's own folder.
  set(site $<TARGET_FILE_DIR:${program}>)
  if(KELVO_WEB_SITE_DIR)
    set(site ${KELVO_WEB_SITE_DIR})
  endif()
  # Runs on every build: copying a few small files and hashing them takes
  # milliseconds, and the worker's version must follow the program's files.
  add_custom_target(kelvo_web_files ALL
    COMMAND ${CMAKE_COMMAND}
            -DSITE=${site}
            -DPROGRAM_DIR=$<TARGET_FILE_DIR:${program}>
            -DPROGRAM=$<TARGET_FILE_NAME:${program}>
            -DPAGE=${page}
            -DICON=${page}/../../../packaging/io.kelvo.Utilities.svg
            -DRSVG=${KELVO_RSVG_CONVERT}
            -DMASKABLE=${CMAKE_CURRENT_BINARY_DIR}/icon-maskable.svg
            -P ${page}/assemble.cmake
    DEPENDS ${program}
    COMMENT "Assembling the web site beside ${program}"
    VERBATIM)
endfunction()
