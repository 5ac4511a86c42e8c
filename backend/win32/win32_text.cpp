// UTF-8 inside the program, UTF-16 at the Win32 API.
#include <vector>

#include "backend/win32/win32_support.h"

namespace backend::win32 {

namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

// Works in two passes: the first call has no buffer and only returns the number of UTF-16 units
// needed, the second fills a string of that size. The explicit size means no terminator is
// expected or counted.
std::wstring ToWide(std::string_view utf8) {
  // MultiByteToWideChar treats a zero length as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  // Without MB_ERR_INVALID_CHARS, bytes that are not UTF-8 become U+FFFD
  // instead of failing the whole text.
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // For CP_UTF8 the last two arguments must be null, or the call fails.
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string WindowText(HWND hwnd) {
  if (hwnd == nullptr) return {};
  const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXTLENGTH leaves out the terminator that WM_GETTEXT writes, hence the extra unit.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  // The reported length may exceed the real text, so the copied count decides where it ends.
  return FromWide(std::wstring_view(buffer.data(), static_cast<std::size_t>(copied)));
}

std::size_t WideIndex(std::wstring_view text, std::size_t codePoints) {
  std::size_t index = 0;
  for (; codePoints > 0 && index < text.size(); --codePoints) {
    // A high surrogate in the last place counts as one unit, which keeps the index within the
    // text.
    index += IsHighSurrogate(text[index]) && index + 1 < text.size() ? 2 : 1;
  }
  return index;
}

// An index inside a surrogate pair counts the whole pair: for "a", a pair and "b", wideIndex 2
// gives 2, as does 3.
std::size_t CodePointIndex(std::wstring_view text, std::size_t wideIndex) {
  std::size_t codePoints = 0;
  for (std::size_t index = 0; index < wideIndex && index < text.size(); ++codePoints) {
    index += IsHighSurrogate(text[index]) && index + 1 < text.size() ? 2 : 1;
  }
  return codePoints;
}

}  // namespace backend::win32
