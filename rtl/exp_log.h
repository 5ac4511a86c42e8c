// Internal to kelvo_rtl: base^exponent as exp(exponent * ln base) for the
// exponents that repeated squaring does not cover.
#pragma once

#include "rtl/extended.h"

namespace rtl {

// For a finite base > 0 and a finite exponent: the power rounded to
// extended, nearest-even. ln and exp are worked out with about 110 correct
// bits, so the one rounding at the end is right except when the exact
// power lies within 2^-40 units of the last place of a rounding boundary.
// Infinity when the result overflows, 0 or a denormal when it underflows.
Extended PowerByLogarithm(Extended base, Extended exponent) noexcept;

}  // namespace rtl
