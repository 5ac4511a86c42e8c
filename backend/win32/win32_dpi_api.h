// Per-monitor dpi on every Windows 10 from the first release (1507) on: the
// functions later releases added are looked up at run time, so that the
// program still loads where they are missing, and each has a fallback made
// of what the first release has.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace backend::win32 {

// The dpi of the monitor a window is on: GetDpiForWindow (1607), else the
// monitor's own dpi (GetDpiForMonitor, from shcore.dll, only loaded then).
UINT WindowDpi(HWND hwnd);
// The dpi of a monitor (GetDpiForMonitor), else the system's.
UINT MonitorDpi(HMONITOR monitor);
// The dpi the process started with: GetDpiForSystem (1607), else the screen's
// LOGPIXELSX.
UINT SystemDpi();
// Grows a client rectangle to the window rectangle around it at dpi:
// AdjustWindowRectExForDpi (1607). Before that, in the first per-monitor
// mode, Windows does not scale the frame, so it is the system's own size
// whatever the dpi (AdjustWindowRectEx).
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
// Per-monitor awareness for a program without a manifest (a test): version
// 2 where Windows has it (1703); elsewhere the manifest's word stands.
void RequestPerMonitorDpi();
// Lets the frame of a window scale with the dpi where only the first
// per-monitor mode exists (1607's EnableNonClientDpiScaling); call it from
// WM_NCCREATE. Nothing where version 2 is on or the function is missing.
void ScaleFrameWithDpi(HWND hwnd);

// For tests: whether the functions newer than Windows 10 1507 are used
// (true, the default, where Windows has them) or ignored, as if the program
// ran on 1507.
void UseNewerDpiFunctions(bool use);

}  // namespace backend::win32
