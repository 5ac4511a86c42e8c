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
// spaces; nothing else. No thousands separators. The separator is
// settings.DecimalSeparator; "." is then an ordinary refused character
// unless it is the separator.
//
// The value is the text's exact decimal value correctly rounded to
// extended (nearest, ties to even), whatever the number of digits and the
// exponent: "0.000...0001E4000" and "1000...000E-4990" read as the numbers
// they spell. A value that rounds to 0 (below about 1.8E-4951) reads as 0
// with the text's sign; denormals are kept.
//
// Errors, the first that applies:
//  - Syntax: the text does not match the grammar;
//  - ExponentTooLarge: the written exponent is 5000 or more, whatever the
//    digits before it ("0.001E5000" too). Negative exponents have no limit
//    ("1E-99999999999" reads as 0);
//  - OutOfRange: the value rounds beyond the largest extended
//    (about 1.18973149535723E4932).
// On error, value is 0. Time is linear in the text's length. Never throws.
ScanResult ScanFloat(std::string_view text, const FormatSettings& settings) noexcept;

// ScanFloat, raising EConvertError for any ScanError, with the message
// "'<text>' is not a valid floating point value" (a long text is cut
// short in the quote).
Extended StrToFloat(std::string_view text, const FormatSettings& settings);

// The general 15-significant-digit text: zero (also -0) as "0"; otherwise
// the value expanded to 18 correctly rounded digits, then cut to 15 (the
// 16th digit >= 5 rounds up, carrying; all nines become 1 one decade up),
// trailing zeros dropped; with value = 0.d1d2... x 10^k, fixed notation
// for -3 <= k <= 15 ("0.0001", "123456789012345", "-17.7777777777778"),
// else d[.ddd]E[-]x with no "+" and no leading zeros ("1E-5", "1E15",
// "-2.5E300"). "-" leads negative values. The separator is
// settings.DecimalSeparator. Infinities and NaN give "INF", "-INF" and
// "NAN". Any bit pattern is accepted (see Canonicalize in x87_encoding.h).
// Never throws except std::bad_alloc.
std::string FloatToStr(Extended value, const FormatSettings& settings);

// Decimal text of a whole number, "-" for negatives, no separators.
// Never throws except std::bad_alloc.
std::string IntToStr(std::int64_t value);

// Drops leading and trailing characters with codes up to 32 (blanks and
// control characters); bytes from 127 up, UTF-8 included, are kept. The
// result views the same storage as text. Never throws.
std::string_view Trim(std::string_view text) noexcept;

}  // namespace rtl
