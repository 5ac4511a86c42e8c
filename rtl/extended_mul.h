// Multiplication: the 128-bit product of the significands is exact, so it
// goes to RoundPack as it is.
#pragma once

#include "rtl/extended_pack.h"

namespace rtl::soft {

constexpr Extended Multiply(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (IsInf(a) || IsInf(b)) {
    return IsZero(a) || IsZero(b) ? DefaultNaN() : Infinity(negative);
  }
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (x.significand == 0 || y.significand == 0) return Zero(negative);
  const Uint128 product = static_cast<Uint128>(x.significand) * y.significand;
  return RoundPack(negative, static_cast<std::int64_t>(x.exponent) + y.exponent - Extended::kBias + 1,
                   product);
}

}  // namespace rtl::soft
