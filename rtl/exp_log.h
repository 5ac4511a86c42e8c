// Internal to kelvo_rtl: base^exponent as exp(exponent * ln base) for the
// exponents that repeated squaring does not cover.
#pragma once

#include <optional>

#include "rtl/extended.h"

namespace rtl {

// For a finite base > 0 and a finite exponent: the power rounded once to
// extended, nearest-even, for every such input. Infinity when the result
// overflows, 0 or a denormal when it underflows.
//
// How it is kept right:
//  - a power that is a fraction with a power-of-two denominator and a
//    numerator below 2^127 (every exact result and every tie among them) is
//    worked out exactly by ExactPower and rounded once;
//  - every other power lies strictly between two rounding boundaries. It
//    is approximated in P-bit arithmetic (P = 128, then 384, then 1024):
//    ln of the significand by the atanh series on s = (m - 1) / (m + 1),
//    s kept with P significant bits however close m is to 1, then
//    exp(y ln x) = 2^k exp(r). The relative error of that approximation is
//    below 2^-(P - 42): at most 2^-(P - 17) from ln x (series, ln 2 and the
//    division, each a few units of 2^-P), times |y ln x| < 2^14 where the
//    result is finite and non-zero, plus the exponential's own few units.
//    When the approximation widened by that bound rounds to one value,
//    that value is the answer; otherwise the next width runs. At P = 128
//    the result is decided unless the exact power lies within 2^-22 units
//    of the last place of a tie; no input is known that reaches P = 1024
//    undecided, and there the 1024-bit approximation is rounded.
Extended PowerByLogarithm(Extended base, Extended exponent) noexcept;

// base^exponent for a finite base > 0 and a finite exponent when it is
// m * 2^e with m a whole number below 2^127, rounded once; empty otherwise.
// Such a power needs exponent = p / 2^k (k <= 6, 0 < p < 128) with base
// an exact 2^k-th power, or base a power of two: everything else is
// irrational or has too many bits to be exact or a tie in extended.
std::optional<Extended> ExactPower(Extended base, Extended exponent) noexcept;

}  // namespace rtl
