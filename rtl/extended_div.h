// Division: 128 quotient bits in two 64-bit steps of long division, and a
// sticky bit for a remainder that is left over.
#pragma once

#include "rtl/extended_pack.h"

namespace rtl::soft {

constexpr Extended Divide(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (IsInf(a)) return IsInf(b) ? DefaultNaN() : Infinity(negative);
  if (IsInf(b)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (y.significand == 0) return x.significand == 0 ? DefaultNaN() : Infinity(negative);
  if (x.significand == 0) return Zero(negative);
  // Both significands have their top bit set, so x / y lies in (1/2, 2)
  // and the first step's quotient fits in 64 bits.
  const Uint128 dividend = static_cast<Uint128>(x.significand) << 63;
  const auto high = static_cast<std::uint64_t>(dividend / y.significand);
  const Uint128 remainder = (dividend % y.significand) << 64;
  const auto low = static_cast<std::uint64_t>(remainder / y.significand);
  const bool inexact = remainder % y.significand != 0;
  const Uint128 quotient = (static_cast<Uint128>(high) << 64) | low | (inexact ? 1 : 0);
  return RoundPack(negative, static_cast<std::int64_t>(x.exponent) - y.exponent + Extended::kBias,
                   quotient);
}

}  // namespace rtl::soft
