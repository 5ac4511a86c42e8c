// The dpi functions of later Windows 10 releases, looked up at run time.
// Imported the usual way they would stop the program from loading at all on
// an older release ("entry point not found"); tests/package/windows/
// minimum_windows.py checks that none is.
#include "backend/win32/win32_dpi_api.h"
#include "backend/win32/win32_support.h"

namespace backend::win32 {

namespace {

// GetDpiForMonitor's (shcore.h) first kind of dpi: the one to scale by.
constexpr int kEffectiveDpi = 0;
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// A null member means this Windows lacks the function, so callers test each pointer before calling
// it. Taking the types with decltype keeps the signatures those of the Windows headers without
// importing the functions, because its operand is never evaluated.
struct NewerFunctions {
  decltype(&GetDpiForWindow) getDpiForWindow = nullptr;                    // 1607
  decltype(&GetDpiForSystem) getDpiForSystem = nullptr;                    // 1607
  decltype(&AdjustWindowRectExForDpi) adjustWindowRectExForDpi = nullptr;  // 1607
  decltype(&EnableNonClientDpiScaling) enableNonClientDpiScaling = nullptr;
  decltype(&GetThreadDpiAwarenessContext) getThreadDpiAwarenessContext = nullptr;
  decltype(&AreDpiAwarenessContextsEqual) areDpiAwarenessContextsEqual = nullptr;
  decltype(&SetProcessDpiAwarenessContext) setProcessDpiAwarenessContext = nullptr;  // 1703
};

NewerFunctions LookUpNewerFunctions() {
  // GetModuleHandleW takes no reference, so there is nothing to free.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  NewerFunctions found;
  found.getDpiForWindow = LookUpFunction<decltype(found.getDpiForWindow)>(user32, "GetDpiForWindow");
  found.getDpiForSystem = LookUpFunction<decltype(found.getDpiForSystem)>(user32, "GetDpiForSystem");
  found.adjustWindowRectExForDpi =
      LookUpFunction<decltype(found.adjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
  found.enableNonClientDpiScaling =
      LookUpFunction<decltype(found.enableNonClientDpiScaling)>(user32, "EnableNonClientDpiScaling");
  found.getThreadDpiAwarenessContext =
      LookUpFunction<decltype(found.getThreadDpiAwarenessContext)>(user32, "GetThreadDpiAwarenessContext");
  found.areDpiAwarenessContextsEqual =
      LookUpFunction<decltype(found.areDpiAwarenessContextsEqual)>(user32, "AreDpiAwarenessContextsEqual");
  found.setProcessDpiAwarenessContext =
      LookUpFunction<decltype(found.setProcessDpiAwarenessContext)>(user32, "SetProcessDpiAwarenessContext");
  return found;
}

// Read at each call of Newer(), so a change takes effect from the next call on.
bool g_useNewer = true;

// The lookup runs once, at the first call, whatever the switch says. With the switch off the
// caller gets the table of null pointers and takes the same fallbacks as on a Windows without the
// functions.
const NewerFunctions& Newer() {
  static const NewerFunctions found = LookUpNewerFunctions();
  static const NewerFunctions none;
  return g_useNewer ? found : none;
}

// Windows 8.1's shcore.dll: loaded only where GetDpiForWindow is missing.
GetDpiForMonitorFunction MonitorDpiFunction() {
  // The search flag limits loading to the system directory. The module is never freed, so the kept
  // pointer stays valid; g_useNewer has no effect here.
  static const GetDpiForMonitorFunction function = LookUpFunction<GetDpiForMonitorFunction>(
      LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  return function;
}

}  // namespace

UINT SystemDpi() {
  if (const auto function = Newer().getDpiForSystem) return function();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT MonitorDpi(HMONITOR monitor) {
  UINT x = 0;
  UINT y = 0;
  // The tests run left to right, so the function is called only with a monitor and a non-null
  // pointer; a failure or a dpi of 0 falls through to the system's.
  if (const auto function = MonitorDpiFunction();
      monitor != nullptr && function != nullptr && SUCCEEDED(function(monitor, kEffectiveDpi, &x, &y)) && x != 0) {
    return x;
  }
  return SystemDpi();
}

UINT WindowDpi(HWND hwnd) {
  if (const auto function = Newer().getDpiForWindow) {
    // 0 is the answer for an invalid window; the monitor is asked instead.
    if (const UINT dpi = function(hwnd); dpi != 0) return dpi;
  }
  return MonitorDpi(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
}

// Works in place and moves the edges outward: with borders of 8 and a top of 31, {0, 0, 300, 200}
// becomes {-8, -31, 308, 208}, so callers take differences for the size. FALSE means the window
// has no menu bar.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
  if (const auto function = Newer().adjustWindowRectExForDpi) {
    function(&rect, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

void RequestPerMonitorDpi() {
  // Refused when the manifest has set it already, which is fine.
  if (const auto function = Newer().setProcessDpiAwarenessContext) {
    function(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
}

void ScaleFrameWithDpi(HWND hwnd) {
  const NewerFunctions& newer = Newer();
  if (newer.enableNonClientDpiScaling == nullptr || newer.getThreadDpiAwarenessContext == nullptr ||
      newer.areDpiAwarenessContextsEqual == nullptr) {
    return;
  }
  // Awareness contexts are opaque handles, so they are compared by the function and not with ==.
  if (newer.areDpiAwarenessContextsEqual(newer.getThreadDpiAwarenessContext(),
                                         DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) {
    newer.enableNonClientDpiScaling(hwnd);
  }
}

// The looked-up pointers are kept while ignored, so passing true again needs no second lookup.
void UseNewerDpiFunctions(bool use) { g_useNewer = use; }

}  // namespace backend::win32
