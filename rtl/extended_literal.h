// Extended constants written as literals: 25.4_ext, 0x1.8p-16382_ext.
// Evaluated by the compiler with the software arithmetic: a hexadecimal
// literal rounds once (exact when it has at most 64 significant bits); a
// decimal one must have at most 19 significant digits and a power of ten
// within 10^+-27, which is then one exact product or quotient rounded once.
// Any other literal does not compile: a binary or octal one, digit
// separators, or anything but digits with an optional point and exponent.
#pragma once

#include <cstdint>

#include "rtl/extended.h"

namespace rtl {

namespace literal {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The signed decimal exponent after "e" or "p".
constexpr std::int64_t Exponent(const char* text) {
  const bool negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  if (*text == '\0') throw "malformed literal exponent";
  std::int64_t value = 0;
  for (; *text != '\0'; ++text) {
    if (!IsDigit(*text) || value > 100000) throw "malformed literal exponent";
    value = value * 10 + (*text - '0');
  }
  return negative ? -value : value;
}

// Refuses all but digits (isDigit), at most one point among them, at least
// one digit, then nothing or the exponent letter.
constexpr void CheckSignificand(const char* text, bool (*isDigit)(char), char exponentLetter) {
  int digits = 0;
  bool point = false;
  for (; *text != '\0' && (*text | 0x20) != exponentLetter; ++text) {
    if (*text == '.' && !point) {
      point = true;
    } else if (isDigit(*text)) {
      ++digits;
    } else {
      throw "not a digit, a point or an exponent";
    }
  }
  if (digits == 0) throw "no digits";
}

constexpr Extended Hexadecimal(const char* text) {
  CheckSignificand(text, [](char c) { return HexDigit(c) >= 0; }, 'p');
  Uint128 digits = 0;
  std::int64_t binaryExponent = 0;
  bool fraction = false;
  for (; *text != '\0' && *text != 'p' && *text != 'P'; ++text) {
    if (*text == '.') {
      fraction = true;
    } else {
      if ((digits >> 124) != 0) throw "too many hexadecimal digits";
      digits = digits << 4 | static_cast<unsigned>(HexDigit(*text));
      binaryExponent -= fraction ? 4 : 0;
    }
  }
  if (*text != '\0') binaryExponent += Exponent(text + 1);
  return soft::RoundPack(false, binaryExponent + Extended::kBias + 127, digits);
}

constexpr Extended Decimal(const char* text) {
  CheckSignificand(text, IsDigit, 'e');
  // C++ reads a whole number with a leading 0 as octal: not ours to guess.
  if (text[0] == '0' && IsDigit(text[1])) {
    bool whole = true;
    for (const char* c = text; *c != '\0'; ++c) whole = whole && IsDigit(*c);
    if (whole) throw "an octal literal";
  }
  std::uint64_t digits = 0;
  int count = 0;
  std::int64_t exponent = 0;
  bool fraction = false;
  for (; *text != '\0' && *text != 'e' && *text != 'E'; ++text) {
    if (*text == '.') {
      fraction = true;
    } else {
      if (digits != 0 || *text != '0') ++count;
      if (count > 19) throw "more than 19 significant digits";
      digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
      exponent -= fraction ? 1 : 0;
    }
  }
  if (*text != '\0') exponent += Exponent(text + 1);
  for (; digits != 0 && digits % 10 == 0; digits /= 10) ++exponent;
  if (digits == 0) return Extended{};
  if (exponent < -kMaxExactPowerOfTen || exponent > kMaxExactPowerOfTen) {
    throw "power of ten beyond the exact range";
  }
  const Extended whole{digits};
  return exponent >= 0 ? whole * ExactPowerOfTen(static_cast<int>(exponent))
                       : whole / ExactPowerOfTen(static_cast<int>(-exponent));
}

}  // namespace literal

consteval Extended operator""_ext(const char* text) {
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return literal::Hexadecimal(text + 2);
  }
  return literal::Decimal(text);
}

}  // namespace rtl
