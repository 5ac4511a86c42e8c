// The x87 80-bit layout's odd patterns, sorted out on the fields alone.
#include "rtl/x87_encoding.h"

#include <limits>

namespace rtl {

Extended Canonicalize(Extended value) noexcept {
  const bool integerBit = (value.Significand() & Extended::kIntegerBit) != 0;
  const bool exponentZero = value.BiasedExponent() == 0;
  if (!exponentZero && !integerBit) {
    return std::numeric_limits<Extended>::quiet_NaN();
  }
  if (exponentZero && integerBit) {
    // The same significand at the smallest normal exponent, which is the
    // scale a pseudo-denormal is read at.
    return Extended::FromFields(value.Negative(), 1, value.Significand());
  }
  return value;
}

}  // namespace rtl
