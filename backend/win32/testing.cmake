# How the Win32 backend's window tests run: under Wine through the cross
# build's emulator, on the virtual X server of the test session
# (scripts/wine-session.sh). One at a time: the programs share that
# desktop, and a window of one taking the foreground leaves the others
# without a focus.
function(kelvo_window_test_environment out)
  set(${out} "" PARENT_SCOPE)
  set(${out}_PROPERTIES RUN_SERIAL TRUE PARENT_SCOPE)
endfunction()
