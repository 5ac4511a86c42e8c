// The powers that are exact binary fractions: the only ones that can be
// representable or lie exactly halfway between two extended values.
#include <bit>
#include <cstdint>

#include "rtl/exp_log.h"

namespace rtl {

namespace {

// odd * 2^exponent, odd odd.
struct Dyadic {
  std::uint64_t odd;
  std::int64_t exponent;
};

Dyadic Split(Extended x) {
  const soft::Unpacked u = soft::Unpack(x);
  const int zeros = std::countr_zero(u.significand);
  return {u.significand >> zeros, std::int64_t{u.exponent} - Extended::kBias - 63 + zeros};
}

std::uint64_t IntegerSqrt(std::uint64_t value) {
  if (value < 2) return value;
  std::uint64_t root = std::uint64_t{1} << ((65 - std::countl_zero(value)) / 2);
  for (;;) {
    const std::uint64_t next = (root + value / root) / 2;
    if (next >= root) return root;
    root = next;
  }
}

// The 2^halvings-th root of value when it is whole, else 0.
std::uint64_t ExactRoot(std::uint64_t value, int halvings) {
  for (int i = 0; i < halvings; ++i) {
    const std::uint64_t root = IntegerSqrt(value);
    if (root * root != value) return 0;
    value = root;
  }
  return value;
}

// base^count, or 0 once it reaches 2^127.
Uint128 SmallPower(std::uint64_t base, std::uint64_t count) {
  constexpr Uint128 kLimit = Uint128{1} << 127;
  Uint128 result = 1;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (result > kLimit / base) return 0;
    result *= base;
  }
  return result;
}

// 2^(e * exponent) where that is whole and |exponent| < 2^21 (beyond, the
// result is far outside the range and the approximation settles it).
std::optional<Extended> PowerOfTwoPower(std::int64_t e, Extended exponent) {
  if (e == 0) return Extended{1};
  const Dyadic y = Split(exponent);
  if (y.exponent + 64 - std::countl_zero(y.odd) > 21) return std::nullopt;
  std::int64_t scale = 0;
  if (y.exponent >= 0) {
    scale = e * static_cast<std::int64_t>(y.odd << y.exponent);
  } else {
    if (-y.exponent > 15 || (e & ((std::int64_t{1} << -y.exponent) - 1)) != 0) return std::nullopt;
    scale = (e / (std::int64_t{1} << -y.exponent)) * static_cast<std::int64_t>(y.odd);
  }
  if (exponent.Negative()) scale = -scale;
  return soft::RoundPack(false, scale + Extended::kBias, Uint128{1} << 127);
}

}  // namespace

std::optional<Extended> ExactPower(Extended base, Extended exponent) noexcept {
  const Dyadic x = Split(base);
  if (x.odd == 1) return PowerOfTwoPower(x.exponent, exponent);
  // An odd part above 1 makes a fraction only when raised to p / 2^k with
  // p > 0, and only from an exact 2^k-th power.
  if (exponent.Negative()) return std::nullopt;
  const Dyadic y = Split(exponent);
  if (y.exponent > 6 || y.exponent < -6 || y.odd >= 128) return std::nullopt;
  const int halvings = y.exponent < 0 ? static_cast<int>(-y.exponent) : 0;
  const std::uint64_t p = y.exponent > 0 ? y.odd << y.exponent : y.odd;
  if ((x.exponent & ((std::int64_t{1} << halvings) - 1)) != 0) return std::nullopt;
  const std::uint64_t root = ExactRoot(x.odd, halvings);
  const Uint128 value = root == 0 ? 0 : SmallPower(root, p);
  if (value == 0) return std::nullopt;
  const std::int64_t scale = x.exponent / (std::int64_t{1} << halvings) * static_cast<std::int64_t>(p);
  return soft::RoundPack(false, scale + Extended::kBias + 127, value);
}

}  // namespace rtl
