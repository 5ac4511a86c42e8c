// Shared by the Win32 test support's files: the window behind a component,
// the component behind a window, and the conversions to 96-dpi rectangles.
#pragma once

#include "backend/win32/win32_peer.h"
#include "forms/control.h"
#include "forms/testing.h"

namespace forms::testing {

// The control's window; throws EInvalidOperation when it has none.
HWND HandleOf(const TControl& control);
// The component whose peer owns hwnd (or its nearest ancestor), or null.
TControl* ControlOf(HWND hwnd);
// The message box the thread shows, or null.
HWND ShownMessageBox();
// A rectangle in hwnd's pixels, in 96-dpi units.
Rect Unscaled(const RECT& rect, HWND hwnd);

}  // namespace forms::testing
