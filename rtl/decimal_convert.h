// Internal to kelvo_rtl: the value half of number reading. Builds the
// extended value of scanned decimal parts, correctly rounded.
#pragma once

#include "rtl/decimal_scan.h"
#include "rtl/number_text.h"

namespace rtl {

// The value of parts rounded to nearest extended (ties to even), for digit
// runs of any length and any written exponent. A magnitude that rounds to
// 0 gives 0 with the text's sign; one beyond the largest extended gives
// ScanError::OutOfRange. Never throws.
ScanResult DecimalToExtended(const DecimalParts& parts) noexcept;

}  // namespace rtl
