// Child windows, class tests and the clipboard: what the peers and the test
// support share below the peer classes.
#include "backend/win32/win32_support.h"

#include <cstring>
#include <stdexcept>

namespace backend::win32 {

HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent) {
  static UINT nextId = 100;
  HWND hwnd = CreateWindowExW(exStyle, windowClass, L"", style | WS_CHILD, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextId++)),
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) {
    throw std::runtime_error("Cannot create a window of class " + FromWide(windowClass));
  }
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

std::optional<std::wstring> ReadClipboardText(HWND owner) {
  if (!OpenClipboard(owner)) return std::nullopt;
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

bool WriteClipboardText(HWND owner, std::wstring_view text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool written = false;
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (auto* chars = static_cast<wchar_t*>(GlobalLock(data))) {
      std::memcpy(chars, text.data(), bytes - sizeof(wchar_t));
      chars[text.size()] = L'\0';
      GlobalUnlock(data);
      written = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    }
    // The clipboard owns the memory only once it took it.
    if (!written) GlobalFree(data);
  }
  CloseClipboard();
  return written;
}

}  // namespace backend::win32
