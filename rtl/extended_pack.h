// The one place where extended results are rounded: every operation works
// out its exact result (or the leading bits of it plus a sticky bit) and
// hands it to RoundPack, which normalises, denormalises below the smallest
// normal, rounds to nearest-even once and packs the fields.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>

#include "rtl/extended_value.h"

namespace rtl::soft {

// A finite operand with its integer bit at the top: value =
// significand * 2^(exponent - kBias - 63). Denormals get an exponent below
// 1; zero has significand 0 and an exponent below every other.
struct Unpacked {
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;
};

inline constexpr std::int32_t kZeroExponent = INT32_MIN / 4;

constexpr Unpacked Unpack(Extended x) noexcept {
  Unpacked u{x.Negative(), x.BiasedExponent(), x.Significand()};
  if (u.exponent == 0) {
    u.exponent = 1;  // denormals and pseudo-denormals share the smallest scale
  }
  if (u.significand == 0) {
    u.exponent = kZeroExponent;
    return u;
  }
  const int shift = std::countl_zero(u.significand);
  u.significand <<= shift;
  u.exponent -= shift;
  return u;
}

constexpr int CountLeadingZeros(Uint128 value) noexcept {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high)
                   : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// value >> count, with every bit shifted out folded into the lowest bit.
constexpr Uint128 ShiftRightJam(Uint128 value, std::int64_t count) noexcept {
  if (count <= 0) return value;
  if (count >= 128) return value != 0 ? 1 : 0;
  const bool lost = (value << (128 - count)) != 0;
  return (value >> count) | (lost ? 1 : 0);
}

constexpr Extended Zero(bool negative) noexcept { return Extended::FromFields(negative, 0, 0); }

constexpr Extended Infinity(bool negative) noexcept {
  return Extended::FromFields(negative, Extended::kMaxExponent, Extended::kIntegerBit);
}

// The x87's "indefinite": what an invalid operation gives.
constexpr Extended DefaultNaN() noexcept {
  return Extended::FromFields(true, Extended::kMaxExponent,
                              Extended::kIntegerBit | Extended::kQuietBit);
}

// What the x87 gives for an operation with a NaN operand: an encoding it
// refuses (unnormal, pseudo-NaN, pseudo-infinity) makes the indefinite NaN;
// otherwise the NaN goes through quietened, and of two a quiet one beats a
// signaling one, then the larger significand wins, and on equal
// significands the sign is negative only when both are.
constexpr Extended PropagateNaN(Extended a, Extended b) noexcept {
  const auto refused = [](Extended x) {
    return x.BiasedExponent() != 0 && (x.Significand() & Extended::kIntegerBit) == 0;
  };
  if (refused(a) || refused(b)) return DefaultNaN();
  const auto quiet = [](bool negative, Extended x) {
    return Extended::FromFields(negative, x.BiasedExponent(), x.Significand() | Extended::kQuietBit);
  };
  if (!IsNaN(b)) return quiet(a.Negative(), a);
  if (!IsNaN(a)) return quiet(b.Negative(), b);
  const bool aQuiet = (a.Significand() & Extended::kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & Extended::kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? quiet(a.Negative(), a) : quiet(b.Negative(), b);
  if (a.Significand() != b.Significand()) {
    return a.Significand() > b.Significand() ? quiet(a.Negative(), a) : quiet(b.Negative(), b);
  }
  return quiet(a.Negative() && b.Negative(), a);
}

// Rounds significand * 2^(exponent - kBias - 127) to extended: the exact
// value, or its leading bits with a non-zero lowest bit standing for any
// non-zero bits below (two or more places under the rounding point).
constexpr Extended RoundPack(bool negative, std::int64_t exponent, Uint128 significand) noexcept {
  if (significand == 0) return Zero(negative);
  const int shift = CountLeadingZeros(significand);
  significand <<= shift;
  exponent -= shift;
  if (exponent <= 0) {
    // Below the smallest normal the x87 keeps fewer bits: shift them out
    // first so the one rounding happens at the denormal's lowest bit.
    significand = ShiftRightJam(significand, 1 - exponent);
    exponent = 0;
  }
  auto high = static_cast<std::uint64_t>(significand >> 64);
  const auto low = static_cast<std::uint64_t>(significand);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (low > kHalf || (low == kHalf && (high & 1) != 0)) {
    if (++high == 0) {  // carried into the next binade
      high = Extended::kIntegerBit;
      ++exponent;
    }
  }
  if (exponent == 0 && (high & Extended::kIntegerBit) != 0) {
    exponent = 1;  // a denormal rounded up to the smallest normal
  }
  if (exponent >= Extended::kMaxExponent) return Infinity(negative);
  return Extended::FromFields(negative, static_cast<std::uint16_t>(exponent), high);
}

}  // namespace rtl::soft
