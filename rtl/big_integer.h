// Internal to kelvo_rtl: just enough unsigned big-integer arithmetic for
// exact decimal reading and writing of extended values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/extended_value.h"

namespace rtl {

class BigInteger {
 public:
  BigInteger() = default;
  explicit BigInteger(Uint128 value);

  // The decimal digits of text ('0' to '9' only, most significant first).
  static BigInteger FromDigits(std::string_view text);

  void MultiplyBySmall(std::uint64_t factor, std::uint64_t addend = 0);
  void MultiplyByPowerOfTen(std::int64_t exponent);
  void ShiftLeft(std::int64_t bits);
  void ShiftRight(int bits);  // 0 <= bits < 64

  std::int64_t BitLength() const;
  bool IsZero() const { return m_limbs.empty(); }
  friend int Compare(const BigInteger& a, const BigInteger& b);
  friend Uint128 DivideInPlace(BigInteger& dividend, BigInteger divisor);

 private:
  void Trim();
  std::uint64_t SubtractMultiple(const BigInteger& divisor, std::uint64_t factor, std::size_t at);
  void AddBack(const BigInteger& divisor, std::size_t at);
  std::vector<std::uint64_t> m_limbs;  // least significant first, no leading zero limbs
};

// Divides dividend by divisor, leaving the remainder in dividend; the
// quotient must be below 2^128.
Uint128 DivideInPlace(BigInteger& dividend, BigInteger divisor);

}  // namespace rtl
