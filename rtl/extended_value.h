// The 80-bit extended value in software: sign, 15-bit biased exponent and
// a 64-bit significand with an explicit integer bit, the layout of the x87
// format. Only the value and its fields live here; the arithmetic is in the
// extended_*.h headers, and rtl/extended.h brings them together.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace rtl {

__extension__ typedef unsigned __int128 Uint128;

// std::bit_cast where the standard library has it; the compiler's builtin
// behind it otherwise (emscripten's older libc++).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr Extended() noexcept = default;  // +0

  // Every whole number of 64 bits or less is exact in extended.
  template <class T>
    requires(std::integral<T> && sizeof(T) <= 8)
  constexpr Extended(T value) noexcept {  // NOLINT(google-explicit-constructor)
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    if (magnitude != 0) {
      const int shift = std::countl_zero(magnitude);
      *this = FromFields(negative, static_cast<std::uint16_t>(kBias + 63 - shift),
                         magnitude << shift);
    }
  }

  // Exact as well: double's range and precision lie within extended's.
  constexpr Extended(double value) noexcept;  // NOLINT(google-explicit-constructor)

  // Any other type (a wider whole number, another floating type) would reach
  // the double constructor through a silent conversion, rounding on the
  // way: refused.
  template <class T>
    requires(!(std::integral<T> && sizeof(T) <= 8) && !std::same_as<T, double>)
  Extended(T value) = delete;

  static constexpr Extended FromFields(bool negative, std::uint16_t biasedExponent,
                                       std::uint64_t significand) noexcept {
    Extended value;
    value.m_significand = significand;
    value.m_signExponent =
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & kMaxExponent));
    return value;
  }

  constexpr bool Negative() const noexcept { return (m_signExponent & 0x8000u) != 0; }
  constexpr std::uint16_t BiasedExponent() const noexcept {
    return static_cast<std::uint16_t>(m_signExponent & kMaxExponent);
  }
  constexpr std::uint64_t Significand() const noexcept { return m_significand; }

  // Rounded to nearest double, ties to even; beyond the double range gives
  // an infinity, below it a denormal or zero.
  explicit constexpr operator double() const noexcept;

  constexpr Extended operator-() const noexcept {
    return FromFields(!Negative(), BiasedExponent(), m_significand);
  }
  constexpr Extended operator+() const noexcept { return *this; }

 private:
  std::uint64_t m_significand = 0;
  std::uint16_t m_signExponent = 0;
};

// Classification. NaN covers the encodings the x87 refuses as operands
// (integer bit clear with a non-zero exponent), which arithmetic treats as
// NaN too.
constexpr bool IsNaN(Extended x) noexcept {
  if (x.BiasedExponent() == 0) return false;
  if ((x.Significand() & Extended::kIntegerBit) == 0) return true;
  return x.BiasedExponent() == Extended::kMaxExponent && x.Significand() != Extended::kIntegerBit;
}
constexpr bool IsInf(Extended x) noexcept {
  return x.BiasedExponent() == Extended::kMaxExponent && x.Significand() == Extended::kIntegerBit;
}
constexpr bool IsFinite(Extended x) noexcept { return !IsNaN(x) && !IsInf(x); }
constexpr bool IsZero(Extended x) noexcept {
  return x.BiasedExponent() == 0 && x.Significand() == 0;
}
constexpr Extended Abs(Extended x) noexcept {
  return Extended::FromFields(false, x.BiasedExponent(), x.Significand());
}

namespace soft {

// sig / 2^shift (1 <= shift) rounded to nearest, ties to even.
constexpr std::uint64_t RoundedShift(std::uint64_t sig, int shift) noexcept {
  if (shift > 64) return 0;  // below half of the lowest unit
  const Uint128 scaled = (static_cast<Uint128>(sig) << 64) >> shift;
  std::uint64_t kept = static_cast<std::uint64_t>(scaled >> 64);
  const auto rest = static_cast<std::uint64_t>(scaled);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  return kept;
}

}  // namespace soft

constexpr Extended::Extended(double value) noexcept {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    // NaNs keep their payload and come out quiet, as a load would make them.
    const std::uint64_t nan = fraction == 0 ? 0 : kQuietBit | (fraction << 11);
    *this = FromFields(negative, kMaxExponent, kIntegerBit | nan);
  } else if (exponent == 0) {
    if (fraction != 0) {
      const int shift = std::countl_zero(fraction);
      *this = FromFields(negative, static_cast<std::uint16_t>(kBias - 1011 - shift),
                         fraction << shift);
    } else {
      *this = FromFields(negative, 0, 0);
    }
  } else {
    *this = FromFields(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias),
                       kIntegerBit | (fraction << 11));
  }
}

constexpr Extended::operator double() const noexcept {
  const std::uint64_t sign = Negative() ? std::uint64_t{1} << 63 : 0;
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
  if (BiasedExponent() != 0 && (m_significand & kIntegerBit) == 0) {
    return BitCast<double>(~std::uint64_t{0} << 51);  // refused: the indefinite NaN
  }
  if (IsNaN(*this)) {
    return BitCast<double>(sign | kInfinity | (std::uint64_t{1} << 51) | (m_significand >> 11));
  }
  if (IsInf(*this)) return BitCast<double>(sign | kInfinity);
  if (BiasedExponent() == 0 || m_significand == 0) {
    return BitCast<double>(sign);  // far below the smallest double denormal
  }
  int exponent = BiasedExponent() - kBias;
  if (exponent >= -1022) {
    std::uint64_t kept = soft::RoundedShift(m_significand, 11);
    if (kept >> 53 != 0) {  // rounded up into the next binade
      kept >>= 1;
      ++exponent;
    }
    if (exponent > 1023) return BitCast<double>(sign | kInfinity);
    const auto field = static_cast<std::uint64_t>(exponent + 1023) << 52;
    return BitCast<double>(sign | field | (kept & ((std::uint64_t{1} << 52) - 1)));
  }
  // A double denormal; rounding up to 2^52 lands on the smallest normal.
  return BitCast<double>(sign | soft::RoundedShift(m_significand, 11 - 1022 - exponent));
}

}  // namespace rtl
