// Placing a top-level window with its whole frame centred on the work area
// of the monitor it is opened on, before it exists and once it is shown.
#include "backend/win32/win32_centre.h"

#include <dwmapi.h>

namespace backend::win32 {

namespace {

// STARTF_USEMONITOR, which mingw's headers lack: the shell passes the
// monitor to open on in hStdOutput.
constexpr DWORD kStartedOnMonitor = 0x400;

// The monitor that shows the window a window is opened from (its owner,
// else the active window), if that one is shown.
HMONITOR OpenerMonitor(HWND owner, HWND self) {
  HWND from = owner != nullptr ? owner : GetActiveWindow();
  if (from == nullptr || from == self || !IsWindowVisible(from)) return nullptr;
  return MonitorFromWindow(from, MONITOR_DEFAULTTONEAREST);
}

// The same choice before the window exists: the opener's monitor, else the
// one Windows would create it on (the one the program was started on, when
// the shell says which, else the primary).
HMONITOR MonitorToCreateOn(HWND owner) {
  if (HMONITOR opener = OpenerMonitor(owner, nullptr)) return opener;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const auto started = reinterpret_cast<HMONITOR>(startup.hStdOutput);
  if ((startup.dwFlags & kStartedOnMonitor) != 0 && GetMonitorInfoW(started, &info)) return started;
  return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

}  // namespace

// The frame as the user sees it: without the invisible resize borders that
// newer Windows versions count in the window rectangle.
RECT VisibleFrame(HWND hwnd) {
  RECT frame{};
  if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) ||
      frame.right <= frame.left) {
    GetWindowRect(hwnd, &frame);
  }
  return frame;
}

// The monitor a window is centred on when shown: the opener's, else the
// one Windows created it on.
HMONITOR MonitorToCentreOn(HWND hwnd) {
  if (HMONITOR opener = OpenerMonitor(GetWindow(hwnd, GW_OWNER), hwnd)) return opener;
  return MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY);
}

// The top left corner of a rectangle of this size centred on the work area.
// Creation and Centre both place by it, so that Centre finds a window made
// centred exactly in place.
POINT CentredIn(const RECT& work, SIZE size) {
  return POINT{work.left + (work.right - work.left - size.cx) / 2,
               work.top + (work.bottom - work.top - size.cy) / 2};
}

// Where a window of this whole size is made when it is to be shown centred:
// centred on the work area of the monitor it will be shown on. Centre finds
// it in place unless Windows leaves part of the frame undrawn or something
// has moved since.
POINT CentredOrigin(HWND owner, SIZE size) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorToCreateOn(owner), &monitor)) return POINT{CW_USEDEFAULT, CW_USEDEFAULT};
  return CentredIn(monitor.rcWork, size);
}

}  // namespace backend::win32
