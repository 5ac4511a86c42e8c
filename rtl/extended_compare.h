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
  const auto magnitude = [](const Unpacked& u) {
    // Infinities have the largest exponent, zeros the smallest.
    return std::pair{u.exponent, u.significand};
  };
  if (x.negative != y.negative) {
    return x.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const auto order = magnitude(x) <=> magnitude(y);
  return x.negative ? 0 <=> order : order;
}

}  // namespace rtl::soft
