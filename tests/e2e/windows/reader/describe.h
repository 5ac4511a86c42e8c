// What a process's windows show, read from outside through the window
// system alone: one JSON line per top-level window, per child control, and
// one for the keyboard focus.
#pragma once

#include <windows.h>

#include <string>

namespace reader {

// The process that owns a top-level window with exactly this caption, or 0.
DWORD ProcessOfCaption(const std::wstring& caption);

// Every top-level window of the process (the visible ones, or all), each
// followed by its child controls, then the focus line.
std::string DescribeProcess(DWORD pid, bool hiddenToo);

}  // namespace reader
