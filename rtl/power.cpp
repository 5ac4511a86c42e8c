// Power: repeated squaring for whole exponents, exp(y ln x) for the rest.
// Failures are found by looking at the values, never by FPU traps.
#include <cmath>
#include <cstdint>

#include "rtl/exceptions.h"
#include "rtl/math.h"

namespace rtl {

namespace {

constexpr Extended kMaxWholeExponent = 2147483647;

Extended CheckedProduct(Extended left, Extended right) {
  const Extended product = left * right;
  if (std::isinf(product)) {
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

Extended LogarithmicPower(Extended base, Extended exponent) {
  if (base < 0) {
    throw EInvalidOp();  // ln of a negative base
  }
  if (base == 0) {
    throw EZeroDivide();  // ln 0, with a negative exponent here
  }
  const Extended result = std::exp(exponent * std::log(base));
  if (std::isnan(result)) {
    throw EInvalidOp();  // infinity times ln 1
  }
  if (std::isinf(result)) {
    throw EOverflow();
  }
  return result;
}

}  // namespace

Extended Power(Extended base, Extended exponent) {
  if (std::isnan(base) || std::isnan(exponent)) {
    throw EInvalidOp();
  }
  if (exponent == 0) {
    return 1;
  }
  if (base == 0 && exponent > 0) {
    return 0;
  }
  const Extended magnitude = std::fabs(exponent);
  if (magnitude > kMaxWholeExponent || magnitude != std::floor(magnitude)) {
    return LogarithmicPower(base, exponent);
  }
  const Extended positive = WholePower(base, static_cast<std::uint32_t>(magnitude));
  if (exponent > 0) {
    return positive;
  }
  if (positive == 0) {
    throw EZeroDivide();
  }
  const Extended reciprocal = 1 / positive;
  if (std::isinf(reciprocal)) {
    throw EOverflow();
  }
  return reciprocal;
}

}  // namespace rtl
