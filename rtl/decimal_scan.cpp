// The number grammar, scanned left to right in one pass.
#include "rtl/decimal_scan.h"

#include <cstddef>

namespace rtl {

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Only the blank itself: a tab or any other control character is refused.
std::size_t SkipSpaces(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && text[pos] == ' ') {
    ++pos;
  }
  return pos;
}

std::string_view TakeDigits(std::string_view text, std::size_t& pos) noexcept {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) {
    ++pos;
  }
  return text.substr(start, pos - start);
}

// The sign and digits after "E"/"e"; no digits at all count as 0.
std::int64_t TakeExponent(std::string_view text, std::size_t& pos) noexcept {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::int64_t magnitude = 0;
  for (const char digit : TakeDigits(text, pos)) {
    if (magnitude < kExponentLimit) {
      magnitude = magnitude * 10 + (digit - '0');
    }
  }
  if (magnitude > kExponentLimit) {
    magnitude = kExponentLimit;
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

ScanError ScanDecimal(std::string_view text, char separator, DecimalParts& parts) noexcept {
  parts = DecimalParts{};
  std::size_t pos = SkipSpaces(text, 0);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    parts.negative = text[pos] == '-';
    ++pos;
  }
  parts.integerDigits = TakeDigits(text, pos);
  const bool hasSeparator = pos < text.size() && text[pos] == separator;
  if (hasSeparator) {
    ++pos;
    parts.fractionDigits = TakeDigits(text, pos);
  }
  if (parts.integerDigits.empty() && !hasSeparator) {
    return ScanError::Syntax;
  }
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    parts.exponent = TakeExponent(text, pos);
  }
  if (SkipSpaces(text, pos) != text.size()) {
    return ScanError::Syntax;
  }
  return parts.exponent >= kRefusedExponent ? ScanError::ExponentTooLarge : ScanError::None;
}

}  // namespace rtl
