// Internal to kelvo_rtl: the grammar half of number reading. Splits a text
// into sign, digit runs and written exponent without computing a value.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/number_text.h"

namespace rtl {

// The parts of a number text, views into the scanned text.
struct DecimalParts {
  bool negative = false;
  std::string_view integerDigits;   // as written, possibly empty
  std::string_view fractionDigits;  // as written, possibly empty
  // The written exponent. Longer digit runs saturate at +-kExponentLimit,
  // which lies far beyond any exponent that can matter, so no count of
  // exponent digits can overflow.
  std::int64_t exponent = 0;
};

inline constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// The smallest written exponent that is refused whatever the digits are.
inline constexpr std::int64_t kRefusedExponent = 5000;

// Checks text against the number grammar (see ScanFloat) and fills parts.
// Returns ScanError::Syntax when the text does not match, ExponentTooLarge
// when it matches but its written exponent is kRefusedExponent or more,
// otherwise ScanError::None. Never throws.
ScanError ScanDecimal(std::string_view text, char separator, DecimalParts& parts) noexcept;

}  // namespace rtl
