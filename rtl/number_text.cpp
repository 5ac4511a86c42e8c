// The small text helpers: whole numbers and trimming.
#include "rtl/number_text.h"

#include <charconv>

namespace rtl {

std::string IntToStr(std::int64_t value) {
  char buffer[24];  // 19 digits and a sign at most
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

std::string_view Trim(std::string_view text) noexcept {
  // Compared as unsigned bytes: bytes of UTF-8 sequences are above 127 and
  // must never count as control characters.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) {
    ++first;
  }
  while (last > first && isBlank(text[last - 1])) {
    --last;
  }
  return text.substr(first, last - first);
}

}  // namespace rtl
