// Leading decimal digits: the magnitude times a power of ten, as an exact
// fraction of big integers, divided once; the remainder decides the rounding.
#include "rtl/decimal_digits.h"

#include "rtl/big_integer.h"

namespace rtl {

namespace {

std::uint64_t TenToThe(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

struct Division {
  Uint128 quotient = 0;
  int remainderVersusHalf = 0;  // the remainder against half the divisor
};

// The significand * 2^binary * 10^decimal as quotient and remainder.
Division Scaled(std::uint64_t significand, std::int64_t binary, std::int64_t decimal) {
  BigInteger numerator(significand);
  BigInteger denominator(1);
  numerator.ShiftLeft(binary);
  denominator.ShiftLeft(-binary);
  if (decimal >= 0) {
    numerator.MultiplyByPowerOfTen(decimal);
  } else {
    denominator.MultiplyByPowerOfTen(-decimal);
  }
  Division result;
  result.quotient = DivideInPlace(numerator, denominator);
  numerator.ShiftLeft(1);
  result.remainderVersusHalf = Compare(numerator, denominator);
  return result;
}

}  // namespace

DecimalDigits RoundToDecimalDigits(Extended magnitude, int count) {
  const soft::Unpacked u = soft::Unpack(magnitude);
  const std::int64_t binary = static_cast<std::int64_t>(u.exponent) - Extended::kBias - 63;
  // floor(log10(2) * e) for the value's binary exponent e: the decimal
  // exponent, or one below it.
  int scale = static_cast<int>(((binary + 63) * 78913) >> 18) + 1;
  const Uint128 lowest = TenToThe(count - 1);
  const Uint128 limit = static_cast<Uint128>(lowest) * 10;
  for (;;) {
    const Division division = Scaled(u.significand, binary, count - scale);
    if (division.quotient >= limit) {
      ++scale;
      continue;
    }
    if (division.quotient < lowest) {
      --scale;
      continue;
    }
    auto digits = static_cast<std::uint64_t>(division.quotient);
    const int half = division.remainderVersusHalf;
    if (half > 0 || (half == 0 && (digits & 1) != 0)) ++digits;
    if (digits == limit) {
      digits = static_cast<std::uint64_t>(lowest);
      ++scale;
    }
    return {digits, scale};
  }
}

}  // namespace rtl
