// Child windows, class tests and the clipboard: what the peers and the test
// support share below the peer classes.
#include "backend/win32/win32_support.h"

#include <cstring>
#include <stdexcept>

namespace backend::win32 {

bool RunningUnderWine() {
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

LRESULT TextOnFace(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// Each call on a window is a round trip to the window server under Wine:
// the control is created with everything CreateWindowExW takes, and only the
// font (which it does not take) follows, before the control can be seen. A
// control put on a window already on the screen is shown after its font.
HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                 const ws::ControlState& state) {
  static UINT nextId = 100;
  const UINT dpi = DpiOf(parent);
  const bool showLater = state.visible && parent != nullptr && IsWindowVisible(parent);
  style |= WS_CHILD;
  if (state.visible && !showLater) style |= WS_VISIBLE;
  if (!state.enabled) style |= WS_DISABLED;
  HWND hwnd = CreateWindowExW(exStyle, windowClass, ToWide(state.text).c_str(), style, Scale(state.left, dpi),
                              Scale(state.top, dpi), Scale(state.width, dpi), Scale(state.height, dpi), parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextId++)),
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) {
    throw std::runtime_error("Cannot create a window of class " + FromWide(windowClass));
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(state.font, dpi)), FALSE);
  if (showLater) ShowWindow(hwnd, SW_SHOWNA);
  return hwnd;
}

bool IsClass(HWND hwnd, const wchar_t* name) {
  wchar_t buffer[32] = {};
  GetClassNameW(hwnd, buffer, 32);
  return lstrcmpiW(buffer, name) == 0;
}

bool TakesInput(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && root != nullptr && IsWindowEnabled(root);
}

namespace {

// Another program (a clipboard manager, a remote desktop) may hold the
// clipboard for a moment: a few tries before giving up.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

bool PutGlobal(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, size);
  if (data == nullptr) return false;
  void* locked = GlobalLock(data);
  if (locked != nullptr) {
    std::memcpy(locked, bytes, size);
    GlobalUnlock(data);
    if (SetClipboardData(format, data) != nullptr) return true;
  }
  // The clipboard owns the memory only once it took it.
  GlobalFree(data);
  return false;
}

// The registered formats that Windows' clipboard history, its cloud
// clipboard and well-behaved clipboard monitors honour: the first by its
// mere presence, the other two as a DWORD 0.
void MarkPrivate() {
  const DWORD no = 0;
  PutGlobal(RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"), &no, sizeof no);
  PutGlobal(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory"), &no, sizeof no);
  PutGlobal(RegisterClipboardFormatW(L"CanUploadToCloudClipboard"), &no, sizeof no);
}

}  // namespace

std::optional<std::wstring> ReadClipboardText(HWND owner) {
  if (!OpenClipboardSoon(owner)) return std::nullopt;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool WriteClipboardText(HWND owner, std::wstring_view text, ClipboardUse use) {
  if (!OpenClipboardSoon(owner)) return false;
  EmptyClipboard();
  const std::wstring terminated(text);
  const bool written = PutGlobal(CF_UNICODETEXT, terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t));
  if (written && use == ClipboardUse::Private) MarkPrivate();
  CloseClipboard();
  return written;
}

}  // namespace backend::win32
