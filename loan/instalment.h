// The instalment of an annuity loan, rounded up to the cent.
#pragma once

#include <cstdint>
#include <string>

namespace loan {

// principal: whole currency units; ratePercent: nominal annual rate in
// percent; termYears: the term (need not be whole); periodsPerYear: the
// number of instalments a year.
// Returns the instalment as "whole.cc" (always the point, two digits after
// it; a negative amount as "-" and the magnitude, e.g. "-888.50").
// Raises rtl::EZeroDivide, rtl::EInvalidOp or rtl::EOverflow when a step has
// no finite result (rate 0, term 0, log of a negative base, overflow, a cent
// amount beyond the signed 64-bit range).
std::string CalcInstalment(std::int32_t principal, double ratePercent, double termYears,
                           std::int32_t periodsPerYear);

}  // namespace loan
