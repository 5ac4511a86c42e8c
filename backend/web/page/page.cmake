# The served folder of the web build: kelvo_web_site(<program target>
# <folder>) puts into <folder> the program's .js and .wasm, the page, its
# start script, the manifest, the icons (rendered from the desktop icon,
# with a maskable one for launchers that cut their own shape) and the
# service worker with its list of versioned files, the scripts and the
# style sheet minified. The folder is then complete for any static host.
find_program(KELVO_RSVG_CONVERT rsvg-convert)
if(NOT KELVO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the web icons: install the Debian package "
                      "librsvg2-bin (scripts/install-deps.sh does)")
endif()
# The site's scripts are minified with Debian's terser, run by node.
find_program(KELVO_NODE node REQUIRED)
set(KELVO_NODE_MODULES /usr/share/nodejs CACHE PATH "Where node finds terser")
if(NOT EXISTS ${KELVO_NODE_MODULES}/terser/package.json)
  message(FATAL_ERROR "terser minifies the web site's scripts: install the Debian package "
                      "node-terser (scripts/install-deps.sh does)")
endif()

function(kelvo_web_site program site)
  set(page ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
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
            -DNODE=${KELVO_NODE}
            -DNODE_MODULES=${KELVO_NODE_MODULES}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/page
            -P ${page}/assemble.cmake
    DEPENDS ${program}
    COMMENT "Assembling the web site of ${program} in ${site}"
    VERBATIM)
endfunction()
