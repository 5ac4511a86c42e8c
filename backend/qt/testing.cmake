# How the Qt backend's window tests run: Qt's offscreen platform, so no
# display is needed and they run side by side.
function(kelvo_window_test_environment out)
  set(${out} "QT_QPA_PLATFORM=offscreen" PARENT_SCOPE)
  set(${out}_PROPERTIES "" PARENT_SCOPE)
endfunction()
