// One JSON object per line, built field by field, for the test driver to
// parse. Texts arrive as UTF-16 from the window system and leave as UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace reader {

// UTF-16 text as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view text);

// A window handle as the driver writes it back: "0x" and hex digits.
std::string HandleText(HWND window);

class JsonLine {
 public:
  JsonLine& Text(std::string_view key, std::string_view utf8);
  JsonLine& Text(std::string_view key, std::wstring_view utf16) { return Text(key, Utf8(utf16)); }
  JsonLine& Number(std::string_view key, long long value);
  JsonLine& Flag(std::string_view key, bool value);
  JsonLine& Rect(std::string_view key, const RECT& rect);
  JsonLine& Texts(std::string_view key, const std::vector<std::wstring>& values);
  JsonLine& Numbers(std::string_view key, const std::vector<int>& values);
  // The object closed, with its line end.
  std::string Line() const { return "{" + m_body + "}\n"; }

 private:
  void Key(std::string_view key);
  std::string m_body;
};

// Writes UTF-8 bytes to standard output as they are, unflushed by any C
// library and untouched by the console's code page.
void WriteOut(const std::string& bytes);

}  // namespace reader
