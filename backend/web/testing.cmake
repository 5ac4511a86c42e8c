# How the web backend's window tests run: each test program is a page run
# in headless Chromium by scripts/lib/web/run_in_chromium.mjs, the cross
# build's emulator for these programs (set per target in
# backend/web/CMakeLists.txt).
function(kelvo_window_test_environment out)
  set(${out} "" PARENT_SCOPE)
  set(${out}_PROPERTIES "" PARENT_SCOPE)
endfunction()

# Run each test program (and its case listing) as a page in Chromium.
find_program(KELVO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVO_NODE} --no-experimental-fetch
    ${PROJECT_SOURCE_DIR}/scripts/lib/web/run_in_chromium.mjs
    --stylesheet ${PROJECT_SOURCE_DIR}/backend/web/page/kelvo.css)
# Starting a browser for the listing takes a few seconds on a busy machine.
set(KELVO_TEST_DISCOVERY_TIMEOUT 120)
