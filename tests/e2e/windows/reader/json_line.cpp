/*
 * Each field method appends to one shared body string: Key puts in the separator, the quoted name
 * and the colon, and the caller then adds the value. The braces are absent until Line wraps the
 * body, so fields come out in call order and a key used twice appears twice. WriteOut is separate
 * and takes finished bytes.
 */
#include "json_line.h"

#include <cstdio>

namespace reader {

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call measures and the second fills. Passing the length instead of -1 keeps a
  // terminator out of the count.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string HandleText(HWND window) {
  // Room for "0x", up to 16 hex digits and the terminator, 19 characters in all.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)));
  return buffer;
}

namespace {

std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
    // character test below without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

void JsonLine::Key(std::string_view key) {
  // An empty body means this is the first field, which takes no comma.
  if (!m_body.empty()) m_body += ',';
  m_body += Quoted(key);
  m_body += ':';
}

JsonLine& JsonLine::Text(std::string_view key, std::string_view utf8) {
  Key(key);
  m_body += Quoted(utf8);
  return *this;
}

JsonLine& JsonLine::Number(std::string_view key, long long value) {
  Key(key);
  m_body += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Flag(std::string_view key, bool value) {
  Key(key);
  m_body += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Rect(std::string_view key, const RECT& rect) {
  return Numbers(key, {static_cast<int>(rect.left), static_cast<int>(rect.top),
                       static_cast<int>(rect.right), static_cast<int>(rect.bottom)});
}

JsonLine& JsonLine::Texts(std::string_view key, const std::vector<std::wstring>& values) {
  Key(key);
  m_body += '[';
  for (size_t i = 0; i < values.size(); ++i) m_body += (i ? "," : "") + Quoted(Utf8(values[i]));
  m_body += ']';
  return *this;
}

JsonLine& JsonLine::Numbers(std::string_view key, const std::vector<int>& values) {
  Key(key);
  m_body += '[';
  for (size_t i = 0; i < values.size(); ++i) m_body += (i ? "," : "") + std::to_string(values[i]);
  m_body += ']';
  return *this;
}

void WriteOut(const std::string& bytes) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(bytes.size() - done);
    // A pipe may take part of the bytes, so the loop goes on from done. A failed write, or one of
    // zero bytes, ends it and drops the rest, since retrying could spin forever.
    if (!WriteFile(out, bytes.data() + done, chunk, &written, nullptr) || written == 0) return;
    done += written;
  }
}

}  // namespace reader
