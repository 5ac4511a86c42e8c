// Internal to kelvo_rtl: the leading decimal digits of an extended value,
// correctly rounded, by exact big-integer arithmetic.
#pragma once

#include <cstdint>

#include "rtl/extended.h"

namespace rtl {

// A magnitude as digits x 10^(scale - count), digits having exactly count
// decimal digits (10^(count-1) <= digits < 10^count).
struct DecimalDigits {
  std::uint64_t digits = 0;
  int scale = 0;
};

// The first count (1 to 19) significant digits of a finite, non-zero
// magnitude, rounded to nearest with ties to even; so the magnitude is
// about 0.d1d2...dcount x 10^scale. A rounding that carries out of the
// digits (999... up to 1000...) moves scale up by one.
DecimalDigits RoundToDecimalDigits(Extended magnitude, int count);

}  // namespace rtl
