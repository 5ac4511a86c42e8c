// Addition and subtraction: align the smaller operand under the larger
// one, keeping what falls off as a sticky bit, then add or subtract the
// magnitudes exactly in 128 bits.
#pragma once

#include "rtl/extended_pack.h"

namespace rtl::soft {

// Magnitudes compared as (exponent, significand) of normalised operands.
constexpr bool MagnitudeBelow(const Unpacked& a, const Unpacked& b) noexcept {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

constexpr Extended AddFinite(Unpacked a, Unpacked b) noexcept {
  if (a.significand == 0 && b.significand == 0) {
    return Zero(a.negative && b.negative);  // -0 only from -0 + -0
  }
  if (MagnitudeBelow(a, b)) {
    const Unpacked larger = b;
    b = a;
    a = larger;
  }
  // The larger significand sits at bits 126..63, leaving room for a carry
  // above and 63 bits below the rounding point for the aligned smaller one.
  const Uint128 larger = static_cast<Uint128>(a.significand) << 63;
  const Uint128 smaller = ShiftRightJam(static_cast<Uint128>(b.significand) << 63,
                                        static_cast<std::int64_t>(a.exponent) - b.exponent);
  if (a.negative == b.negative) {
    return RoundPack(a.negative, a.exponent + 1, larger + smaller);
  }
  const Uint128 difference = larger - smaller;
  if (difference == 0) return Zero(false);  // x - x is +0 when rounding to nearest
  return RoundPack(a.negative, a.exponent + 1, difference);
}

constexpr Extended Add(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInf(a)) {
    return IsInf(b) && a.Negative() != b.Negative() ? DefaultNaN() : a;
  }
  if (IsInf(b)) return b;
  return AddFinite(Unpack(a), Unpack(b));
}

// a - b: NaNs first, as they are (negating one would change the sign the
// x87 gives), then a + (-b).
constexpr Extended Subtract(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  return Add(a, -b);
}

}  // namespace rtl::soft
