// Rounding and power with the rules of the platform the calculators were
// designed on; failures raise the floating-point exceptions.
#pragma once

#include <cstdint>

#include "rtl/extended.h"

namespace rtl {

// Nearest whole number, an exact half to the even neighbour.
// Raises EInvalidOp for NaN, infinities and values beyond the signed 64-bit range.
std::int64_t Round(Extended value);

// Smallest whole number not below value.
// Raises EInvalidOp for NaN, infinities and results beyond the signed 64-bit range.
std::int64_t Ceil(Extended value);

// Largest whole number not above value; same failures as Ceil.
std::int64_t Floor(Extended value);

// base raised to exponent, in extended:
//  - exponent 0 -> 1; base 0 with a positive exponent -> 0;
//  - whole exponent with |exponent| <= 2147483647: repeated squaring from the
//    lowest bit (result := 1, X := base; per bit: if set result *= X; if
//    higher bits remain X *= X), and 1 / result at the end for a negative
//    exponent;
//  - otherwise exp(exponent * ln(base)).
// Raises EOverflow when a product or the result leaves the extended range,
// EZeroDivide for 1 / 0 (and ln 0), EInvalidOp for ln of a negative base or
// a NaN operand. Underflow is not a failure.
Extended Power(Extended base, Extended exponent);

// Stores an extended value into a double (round to nearest). Raises
// EOverflow when the rounded value lies beyond the double range.
double StoreDouble(Extended value);

}  // namespace rtl
