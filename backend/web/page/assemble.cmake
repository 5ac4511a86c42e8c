# cmake -P script behind kelvo_web_site() (page.cmake). Inputs: SITE (the
# served folder), PROGRAM_DIR and PROGRAM (where the program's .js is, and
# its name; its .wasm is beside it), PAGE (this folder), ICON (the desktop
# SVG icon), RSVG (rsvg-convert), NODE (node) and NODE_MODULES (where it
# finds terser), WORK (a folder outside the site for the maskable icon's SVG,
# the worker's script before it is minified and the start script after).
cmake_minimum_required(VERSION 3.25)

string(REGEX REPLACE "\\.js$" ".wasm" wasm "${PROGRAM}")
file(MAKE_DIRECTORY ${SITE} ${WORK})
if(NOT PROGRAM_DIR STREQUAL SITE)
  file(COPY_FILE ${PROGRAM_DIR}/${wasm} ${SITE}/${wasm} ONLY_IF_DIFFERENT)
endif()
file(COPY_FILE ${PAGE}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)
file(COPY_FILE ${ICON} ${SITE}/icon.svg ONLY_IF_DIFFERENT)

# The scripts and the style sheet are sent minified (minify.mjs); the
# worker's script too, at the end, once its version is known (terser keeps
# a script's top-level names, so `const VERSION="..."` still says which one
# a host serves).
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_MODULES} ${NODE} ${PAGE}/minify.mjs
                        ${PROGRAM_DIR}/${PROGRAM} ${SITE}/${PROGRAM}
                        ${PAGE}/start.js ${WORK}/start.js
                        ${PAGE}/kelvo.css ${SITE}/kelvo.css
                COMMAND_ERROR_IS_FATAL ANY)
# The start script is part of the page (inline.mjs): it starts compiling the
# program's wasm while the page's other files are still on their way.
execute_process(COMMAND ${NODE} ${PAGE}/inline.mjs ${PAGE}/index.html ${WORK}/start.js ${SITE}/index.html
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${SITE}/start.js)  # served on its own by earlier builds

# The maskable icon fills its square: the desktop icon's own background
# colour to the edges, the icon drawn at 3/4 size so its keys and display
# stay inside the circle of 80 % that every launcher's mask keeps.
file(READ ${ICON} svg)
string(REGEX REPLACE "<\\?xml[^>]*>" "" svg "${svg}")
string(REGEX REPLACE "<!--.*-->" "" svg "${svg}")
string(REGEX REPLACE "<svg [^>]*>" "<svg x=\"8\" y=\"8\" width=\"48\" height=\"48\" viewBox=\"0 0 64 64\">" svg "${svg}")
string(REGEX MATCH "fill=\"(#[0-9a-fA-F]+)\"" background "${svg}")
set(maskable "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\"><rect width=\"64\" height=\"64\" ${background}/>${svg}</svg>\n")
file(CONFIGURE OUTPUT ${WORK}/icon-maskable.svg CONTENT "${maskable}" @ONLY)

function(render svg size png)
  if(NOT EXISTS ${png} OR ${svg} IS_NEWER_THAN ${png})
    execute_process(COMMAND ${RSVG} --width=${size} --height=${size} --output=${png} ${svg}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()
render(${ICON} 192 ${SITE}/icon-192.png)
render(${ICON} 512 ${SITE}/icon-512.png)
render(${WORK}/icon-maskable.svg 512 ${SITE}/icon-maskable-512.png)

# The worker's list: every file the site needs, the page first. Its version
# is a hash of their contents, so that any change installs a new copy.
set(files index.html kelvo.css ${PROGRAM} ${wasm} manifest.webmanifest
          icon.svg icon-192.png icon-512.png icon-maskable-512.png)
set(listed "")
set(hashes "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND listed "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KELVO_SITE_VERSION)
list(JOIN listed ", " KELVO_SITE_FILES)
configure_file(${PAGE}/sw.js.in ${WORK}/sw.js @ONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_MODULES} ${NODE} ${PAGE}/minify.mjs
                        ${WORK}/sw.js ${SITE}/sw.js
                COMMAND_ERROR_IS_FATAL ANY)
