// Placing a top-level window with its whole frame centred on the desktop:
// the monitor it goes on, the frame the user sees and the centred corner.
#pragma once

#include <windows.h>

namespace backend::win32 {

// The frame as the user sees it: without the invisible resize borders that
// newer Windows versions count in the window rectangle.
RECT VisibleFrame(HWND hwnd);
// The monitor a window is centred on when shown: its opener's, else the
// one Windows created it on.
HMONITOR MonitorToCentreOn(HWND hwnd);
// The top left corner of a rectangle of this size centred on work.
POINT CentredIn(const RECT& work, SIZE size);
// Where a window of this whole size, owned by owner (or null), is made when
// it is to be shown centred: centred on the work area of the monitor it
// will be shown on; CW_USEDEFAULT when that monitor cannot be read.
POINT CentredOrigin(HWND owner, SIZE size);

}  // namespace backend::win32
