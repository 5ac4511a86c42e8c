// Rounding and power with the rules of the platform the calculators were
// designed on; failures raise the floating-point exceptions.
#pragma once

#include <cstdint>

#include "rtl/extended.h"

namespace rtl {

// Nearest whole number, an exact half to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2), whatever the FPU rounding mode. Raises EInvalidOp
// for NaN, infinities and when the rounded value lies beyond the signed
// 64-bit range (2^63 - 0.5 rounds to 2^63 and fails).
std::int64_t Round(Extended value);

// Smallest whole number not below value.
// Raises EInvalidOp for NaN, infinities and results beyond the signed 64-bit range.
std::int64_t Ceil(Extended value);

// Largest whole number not above value; same failures as Ceil.
std::int64_t Floor(Extended value);

// base raised to exponent, in extended. The first rule that applies:
//  - a NaN operand -> EInvalidOp;
//  - exponent 0 -> 1 (any other base, infinities included);
//  - base 0 (either sign) with a positive exponent -> +0;
//  - whole exponent with |exponent| <= 2147483647: repeated squaring from the
//    lowest bit (result := 1, X := base; per bit: if set result *= X; if
//    higher bits remain X *= X), every product rounded to extended and
//    EOverflow as soon as one is infinite (an infinite base included; and
//    2^-16400 fails although its value would be a denormal); for a negative exponent then 1 /
//    result, EZeroDivide when result is 0 (base 0, or an underflow) and EOverflow when the
//    reciprocal is infinite;
//  - otherwise exp(exponent * ln(base)): EInvalidOp for a negative base,
//    EZeroDivide for base 0 (ln 0), EOverflow for an infinite result,
//    EInvalidOp for an undefined one (an infinite exponent with base 1).
// Underflow is not a failure: a result too small for extended is 0.
Extended Power(Extended base, Extended exponent);

// Stores an extended value into a double (round to nearest, ties to even;
// underflow gives a denormal or 0). Raises EOverflow when a finite value
// rounds beyond the double range; infinities and NaN are stored as they are.
double StoreDouble(Extended value);

}  // namespace rtl
