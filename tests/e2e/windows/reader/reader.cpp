// Reads what another program's windows show, from outside, for the
// end-to-end test under Wine: the program is named by the caption of one of
// its top-level windows, and every visible window of it is written out as
// JSON lines (see describe.h).
//
//   reader.exe [--hidden] CAPTION   one reading, then exit
//   reader.exe [--hidden] --serve   one reading per caption read from standard
//                                   input (UTF-8 lines), each ended by the
//                                   line {"type":"end"}; ends with the input
//   reader.exe --decimal            the decimal separator of the user's locale
//                                   as Wine derived it from the environment
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>

#include "describe.h"
#include "json_line.h"

namespace {

std::wstring Utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

// One line of standard input without its line end; false at its end.
bool ReadLine(std::string& line) {
  line.clear();
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char c = 0;
  DWORD got = 0;
  while (ReadFile(in, &c, 1, &got, nullptr) && got == 1) {
    if (c == '\n') return true;
    if (c != '\r') line += c;
  }
  return !line.empty();
}

void Serve(bool hiddenToo) {
  std::string caption;
  while (ReadLine(caption)) {
    const DWORD pid = reader::ProcessOfCaption(Utf16(caption));
    reader::WriteOut(reader::DescribeProcess(pid, hiddenToo) + "{\"type\":\"end\"}\n");
  }
}

std::string UserDecimalSeparator() {
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return reader::Utf8(separator) + "\n";
}

}  // namespace

int main() {
  // Screen rectangles in the pixels that the X server and xdotool use.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  bool hiddenToo = false, serve = false;
  const wchar_t* caption = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view arg = argv[i];
    if (arg == L"--hidden") {
      hiddenToo = true;
    } else if (arg == L"--serve") {
      serve = true;
    } else if (arg == L"--decimal") {
      reader::WriteOut(UserDecimalSeparator());
      return 0;
    } else {
      caption = argv[i];
    }
  }
  if (serve) {
    Serve(hiddenToo);
    return 0;
  }
  if (!caption) {
    reader::WriteOut("usage: reader.exe [--hidden] (CAPTION | --serve)\n");
    return 2;
  }
  const DWORD pid = reader::ProcessOfCaption(caption);
  reader::WriteOut(reader::DescribeProcess(pid, hiddenToo));
  return pid ? 0 : 1;
}
