// The texts of a status bar's panels in another process. SB_GETPARTS and
// SB_GETTEXTW answer through a pointer, which the window system does not
// carry across processes, so the buffer is made in the bar's own process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace reader {

struct StatusPanels {
  std::vector<std::wstring> texts;
  std::vector<int> rightEdges;  // client x of each panel's right end; -1 reaches the bar's end
};

// Empty when the bar's process cannot be opened.
StatusPanels ReadStatusPanels(HWND bar);

}  // namespace reader
