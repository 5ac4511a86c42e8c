// Keyboard cues. Windows hides the focus rectangles of a window until the
// keyboard is used in it, and shows them when the dialog manager sees Tab or
// an arrow key; the forms layer does its own Tab, so the peers show them on
// each keyboard move, and on the focus coming back to a window by keyboard.
#include "backend/win32/win32_support.h"

namespace backend::win32 {

namespace {

bool g_lastPressWasKey = false;

}  // namespace

void ShowFocusCues(HWND hwnd) {
  HWND window = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (window == nullptr) return;
  // The top-level window passes WM_UPDATEUISTATE on to all its controls.
  SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool LastPressWasKey() { return g_lastPressWasKey; }

void NotePress(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      g_lastPressWasKey = true;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_POINTERDOWN:
      g_lastPressWasKey = false;
      break;
    default:
      break;
  }
}

}  // namespace backend::win32
