// A program that imports functions newer than the oldest Windows the
// program supports, as kelvo_utilities.exe once did: the minimum-version
// check must name them.
#include <windows.h>

int main() {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  return static_cast<int>(GetDpiForWindow(GetDesktopWindow()) == 0);
}
