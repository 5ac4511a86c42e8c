// Decimal text reading and the 15-digit result text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/extended.h"
#include "rtl/format_settings.h"

namespace rtl {

enum class ScanError {
  None,
  Syntax,            // the text does not match the grammar
  ExponentTooLarge,  // the written exponent is 5000 or more
  OutOfRange,        // the value lies beyond the extended range
};

struct ScanResult {
  Extended value = 0;
  ScanError error = ScanError::None;
};

// Reads a decimal number text. Grammar, in order: spaces (U+0020 only);
// an optional "+" or "-"; digits, optionally the decimal separator and more
// digits (either run may be empty, not both and the separator absent);
// optionally "E"/"e", an optional sign and any number of digits (none = 0);
// spaces; nothing else. No thousands separators. The value is correctly
// rounded to extended; a value too small for extended reads as (signed) 0.
// Never throws.
ScanResult ScanFloat(std::string_view text, const FormatSettings& settings) noexcept;

// ScanFloat, raising EConvertError for any ScanError.
Extended StrToFloat(std::string_view text, const FormatSettings& settings);

// The general 15-significant-digit text: zero (also -0) as "0"; otherwise
// the value expanded to 18 correctly rounded digits, then cut to 15 (the
// 16th digit >= 5 rounds up), trailing zeros dropped; fixed notation for
// decimal exponents -3 <= k <= 15 (value = 0.d1d2... x 10^k), else
// d[.ddd]E[-]x. Infinities and NaN give "INF", "-INF" and "NAN".
// Never throws except std::bad_alloc.
std::string FloatToStr(Extended value, const FormatSettings& settings);

// Decimal text of a whole number, "-" for negatives.
std::string IntToStr(std::int64_t value);

// Drops leading and trailing characters with codes up to 32 (blanks and
// control characters).
std::string_view Trim(std::string_view text) noexcept;

}  // namespace rtl
