// The extended type the calculators' arithmetic runs in, in software: the
// same bits on every processor. +, -, * and / round to nearest, ties to even,
// exactly as the x87 unit does at 64-bit precision, denormals, signed zeros,
// infinities and NaNs included.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>

#include "rtl/extended_add.h"
#include "rtl/extended_compare.h"
#include "rtl/extended_div.h"
#include "rtl/extended_mul.h"
#include "rtl/extended_value.h"

namespace rtl {

constexpr Extended operator+(Extended a, Extended b) noexcept { return soft::Add(a, b); }
constexpr Extended operator-(Extended a, Extended b) noexcept { return soft::Subtract(a, b); }
constexpr Extended operator*(Extended a, Extended b) noexcept { return soft::Multiply(a, b); }
constexpr Extended operator/(Extended a, Extended b) noexcept { return soft::Divide(a, b); }
constexpr Extended& operator+=(Extended& a, Extended b) noexcept { return a = a + b; }
constexpr Extended& operator-=(Extended& a, Extended b) noexcept { return a = a - b; }
constexpr Extended& operator*=(Extended& a, Extended b) noexcept { return a = a * b; }
constexpr Extended& operator/=(Extended& a, Extended b) noexcept { return a = a / b; }

constexpr std::partial_ordering operator<=>(Extended a, Extended b) noexcept {
  return soft::Compare(a, b);
}
constexpr bool operator==(Extended a, Extended b) noexcept { return soft::Compare(a, b) == 0; }

// The same value, bit for bit (NaNs by their encoding, -0 apart from +0).
constexpr bool SameBits(Extended a, Extended b) noexcept {
  return a.Negative() == b.Negative() && a.BiasedExponent() == b.BiasedExponent() &&
         a.Significand() == b.Significand();
}

// 10^n for 0 <= n <= 27, exact: 5^n fits in 64 bits and 2^n is the exponent.
constexpr Extended ExactPowerOfTen(int n) noexcept {
  std::uint64_t five = 1;
  for (int i = 0; i < n; ++i) five *= 5;
  const Extended scaled{five};
  return Extended::FromFields(false, static_cast<std::uint16_t>(scaled.BiasedExponent() + n),
                              scaled.Significand());
}
inline constexpr int kMaxExactPowerOfTen = 27;

// The value and its fields, for test reports and diagnostics.
std::ostream& operator<<(std::ostream& out, Extended value);

}  // namespace rtl

template <>
class std::numeric_limits<rtl::Extended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr rtl::Extended min() noexcept {
    return rtl::Extended::FromFields(false, 1, rtl::Extended::kIntegerBit);
  }
  static constexpr rtl::Extended max() noexcept {
    return rtl::Extended::FromFields(false, 0x7FFE, ~std::uint64_t{0});
  }
  static constexpr rtl::Extended lowest() noexcept { return -max(); }
  static constexpr rtl::Extended epsilon() noexcept {
    return rtl::Extended::FromFields(false, rtl::Extended::kBias - 63, rtl::Extended::kIntegerBit);
  }
  static constexpr rtl::Extended denorm_min() noexcept {
    return rtl::Extended::FromFields(false, 0, 1);
  }
  static constexpr rtl::Extended infinity() noexcept { return rtl::soft::Infinity(false); }
  static constexpr rtl::Extended quiet_NaN() noexcept {
    return rtl::Extended::FromFields(false, 0x7FFF,
                                     rtl::Extended::kIntegerBit | rtl::Extended::kQuietBit);
  }
  static constexpr rtl::Extended signaling_NaN() noexcept {
    return rtl::Extended::FromFields(false, 0x7FFF,
                                     rtl::Extended::kIntegerBit | (std::uint64_t{1} << 61));
  }
};

#include "rtl/extended_literal.h"
