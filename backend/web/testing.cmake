# How the web backend's window tests run: each test program is a page in
# headless Chromium, run and its cases listed by
# scripts/lib/web/run_in_chromium.mjs, set as the emulator of each such
# program (the build's other programs run under node).
function(kelvo_window_test_environment out)
  find_program(KELVO_NODE node REQUIRED)
  set(${out} "" PARENT_SCOPE)
  set(${out}_PROPERTIES "" PARENT_SCOPE)
  set(${out}_EMULATOR ${KELVO_NODE} --no-experimental-fetch
      ${PROJECT_SOURCE_DIR}/scripts/lib/web/run_in_chromium.mjs
      --stylesheet ${PROJECT_SOURCE_DIR}/backend/web/page/kelvo.css PARENT_SCOPE)
  # Starting a browser for the listing takes a few seconds on a busy machine.
  set(${out}_DISCOVERY_TIMEOUT 120 PARENT_SCOPE)
endfunction()
