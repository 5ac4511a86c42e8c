// Internal to kelvo_rtl: an unsigned whole number of N 64-bit limbs, with
// just the operations the logarithm and the exponential need. The same
// code runs at every width, so a wider run of the same steps is the check
// of a narrower one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "rtl/extended_value.h"

namespace rtl::wide {

template <int N>
struct Unsigned {
  static_assert(N >= 2);
  static constexpr int kBits = 64 * N;
  std::array<std::uint64_t, N> limbs{};  // least significant first

  static constexpr Unsigned From(Uint128 value) {
    Unsigned result;
    result.limbs[0] = static_cast<std::uint64_t>(value);
    if constexpr (N > 1) result.limbs[1] = static_cast<std::uint64_t>(value >> 64);
    return result;
  }
  // value * 2^(kBits - 128): the 128 bits at the top.
  static constexpr Unsigned FromTop(Uint128 value) { return From(value) << (kBits - 128); }

  constexpr bool IsZero() const {
    for (const std::uint64_t limb : limbs) {
      if (limb != 0) return false;
    }
    return true;
  }

  constexpr int CountLeadingZeros() const {
    for (int i = N - 1; i >= 0; --i) {
      if (limbs[i] != 0) return (N - 1 - i) * 64 + std::countl_zero(limbs[i]);
    }
    return kBits;
  }

  friend constexpr Unsigned operator<<(const Unsigned& a, int count) {
    Unsigned result;
    if (count >= kBits) return result;
    const int whole = count / 64;
    const int part = count % 64;
    for (int i = N - 1; i >= whole; --i) {
      std::uint64_t limb = a.limbs[i - whole] << part;
      if (part != 0 && i - whole - 1 >= 0) limb |= a.limbs[i - whole - 1] >> (64 - part);
      result.limbs[i] = limb;
    }
    return result;
  }

  friend constexpr Unsigned operator>>(const Unsigned& a, int count) {
    Unsigned result;
    if (count >= kBits) return result;
    const int whole = count / 64;
    const int part = count % 64;
    for (int i = 0; i + whole < N; ++i) {
      std::uint64_t limb = a.limbs[i + whole] >> part;
      if (part != 0 && i + whole + 1 < N) limb |= a.limbs[i + whole + 1] << (64 - part);
      result.limbs[i] = limb;
    }
    return result;
  }

  friend constexpr Unsigned operator+(const Unsigned& a, const Unsigned& b) {
    Unsigned result;
    std::uint64_t carry = 0;
    for (int i = 0; i < N; ++i) {
      const Uint128 sum = static_cast<Uint128>(a.limbs[i]) + b.limbs[i] + carry;
      result.limbs[i] = static_cast<std::uint64_t>(sum);
      carry = static_cast<std::uint64_t>(sum >> 64);
    }
    return result;
  }

  friend constexpr Unsigned operator-(const Unsigned& a, const Unsigned& b) {
    Unsigned result;
    std::uint64_t borrow = 0;
    for (int i = 0; i < N; ++i) {
      const std::uint64_t difference = a.limbs[i] - b.limbs[i] - borrow;
      borrow = (a.limbs[i] < b.limbs[i] || (a.limbs[i] == b.limbs[i] && borrow != 0)) ? 1 : 0;
      result.limbs[i] = difference;
    }
    return result;
  }

  friend constexpr bool operator<(const Unsigned& a, const Unsigned& b) {
    for (int i = N - 1; i >= 0; --i) {
      if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i];
    }
    return false;
  }

  // Truncated quotient by a small divisor.
  friend constexpr Unsigned operator/(const Unsigned& a, std::uint64_t divisor) {
    Unsigned result;
    Uint128 remainder = 0;
    for (int i = N - 1; i >= 0; --i) {
      const Uint128 current = (remainder << 64) | a.limbs[i];
      result.limbs[i] = static_cast<std::uint64_t>(current / divisor);
      remainder = current % divisor;
    }
    return result;
  }

  // The 128 bits at the top, the lowest of them set when any bit below is.
  constexpr Uint128 TopJammed() const {
    const Unsigned top = *this >> (kBits - 128);
    const Uint128 high = (static_cast<Uint128>(top.limbs[1]) << 64) | top.limbs[0];
    const bool lost = (top << (kBits - 128)) < *this;
    return lost ? high | 1 : high;
  }
};

// The high half of the 2N-limb product.
template <int N>
constexpr Unsigned<N> MultiplyHigh(const Unsigned<N>& a, const Unsigned<N>& b) {
  std::array<std::uint64_t, 2 * N> product{};
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < N; ++j) {
      const Uint128 partial =
          static_cast<Uint128>(a.limbs[i]) * b.limbs[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(partial);
      carry = static_cast<std::uint64_t>(partial >> 64);
    }
    product[i + N] = carry;
  }
  Unsigned<N> high;
  for (int i = 0; i < N; ++i) high.limbs[i] = product[i + N];
  return high;
}

// num / den with kBits fraction bits, truncated, for num < den < 2^(kBits - 1).
template <int N>
constexpr Unsigned<N> Fraction(Unsigned<N> num, const Unsigned<N>& den) {
  Unsigned<N> quotient;
  for (int bit = Unsigned<N>::kBits - 1; bit >= 0; --bit) {
    num = num << 1;
    if (!(num < den)) {
      num = num - den;
      quotient.limbs[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
  return quotient;
}

}  // namespace rtl::wide
