// Comparison as the x87 does it: -0 equals +0 and a NaN is unordered with
// everything, itself included.
#pragma once

#include <compare>
#include <utility>

#include "rtl/extended_pack.h"

namespace rtl::soft {

constexpr std::partial_ordering Compare(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (x.significand == 0 && y.significand == 0) return std::partial_ordering::equivalent;
  if (x.negative != y.negative) {
    return x.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Magnitudes: exponent first (infinities have the largest, zeros the
  // smallest), then significand.
  const auto order = x.exponent != y.exponent ? x.exponent <=> y.exponent
                                              : x.significand <=> y.significand;
  return x.negative ? 0 <=> order : order;
}

}  // namespace rtl::soft
