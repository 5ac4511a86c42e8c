// Power: repeated squaring for whole exponents, exp(y ln x) for the rest.
// Failures are found by looking at the values, never by FPU traps.
#include <cstdint>

#include "rtl/exceptions.h"
#include "rtl/exp_log.h"
#include "rtl/math.h"

namespace rtl {

namespace {

constexpr Extended kMaxWholeExponent = 2147483647;

Extended CheckedProduct(Extended left, Extended right) {
  const Extended product = left * right;
  if (IsInf(product)) {
    throw EOverflow();
  }
  return product;
}

// base^count by the bits of count, lowest first; every product is rounded
// to extended and an overflowing one fails, the squaring for bits still to
// come included, even where a later reciprocal would have been in range.
Extended WholePower(Extended base, std::uint32_t count) {
  Extended result = 1;
  Extended square = base;
  for (;;) {
    if ((count & 1) != 0) {
      result = CheckedProduct(result, square);
    }
    count >>= 1;
    if (count == 0) {
      return result;
    }
    square = CheckedProduct(square, square);
  }
}

// An infinite base or exponent: exponent * ln(base) is then an infinity
// (the power overflows or vanishes) or, for base 1, undefined.
Extended InfinitePower(Extended base, Extended exponent) {
  const int lnSign = base > 1 ? 1 : base < 1 ? -1 : 0;
  if (lnSign == 0) {
    throw EInvalidOp();  // infinity times ln 1
  }
  if ((lnSign > 0) != exponent.Negative()) {
    throw EOverflow();
  }
  return 0;
}

Extended LogarithmicPower(Extended base, Extended exponent) {
  if (base < 0) {
    throw EInvalidOp();  // ln of a negative base
  }
  if (base == 0) {
    throw EZeroDivide();  // ln 0, with a negative exponent here
  }
  if (IsInf(base) || IsInf(exponent)) {
    return InfinitePower(base, exponent);
  }
  const Extended result = PowerByLogarithm(base, exponent);
  if (IsInf(result)) {
    throw EOverflow();
  }
  return result;
}

}  // namespace

Extended Power(Extended base, Extended exponent) {
  if (IsNaN(base) || IsNaN(exponent)) {
    throw EInvalidOp();
  }
  if (exponent == 0) {
    return 1;
  }
  if (base == 0 && exponent > 0) {
    return 0;
  }
  const Extended magnitude = Abs(exponent);
  if (magnitude > kMaxWholeExponent || Extended{Floor(magnitude)} != magnitude) {
    return LogarithmicPower(base, exponent);
  }
  const Extended positive = WholePower(base, static_cast<std::uint32_t>(Floor(magnitude)));
  if (!exponent.Negative()) {
    return positive;
  }
  if (positive == 0) {
    throw EZeroDivide();
  }
  const Extended reciprocal = 1 / positive;
  if (IsInf(reciprocal)) {
    throw EOverflow();
  }
  return reciprocal;
}

}  // namespace rtl
