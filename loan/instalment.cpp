// The annuity instalment: extended-precision steps, rounded up to the cent.
#include "loan/instalment.h"

#include <cstdint>

#include "rtl/exceptions.h"
#include "rtl/extended.h"
#include "rtl/math.h"
#include "rtl/number_text.h"

namespace loan {
namespace {

using rtl::Extended;

// Division with the floating-point unit's failures made explicit instead of
// producing an infinity or a NaN that a later step would swallow.
Extended Divide(Extended dividend, Extended divisor) {
  if (divisor == 0) {
    if (dividend == 0) throw rtl::EInvalidOp();
    throw rtl::EZeroDivide();
  }
  return dividend / divisor;
}

// A working value stored as double. An infinite or undefined one (from an
// infinite or NaN input, which no field can hold) is a failure here too,
// where storing alone would pass it on to a finite-looking result.
double Store(Extended value) {
  if (rtl::IsNaN(value)) throw rtl::EInvalidOp();
  if (rtl::IsInf(value)) throw rtl::EOverflow();
  return rtl::StoreDouble(value);
}

// The instalment in cents before rounding: P * r / (1 - (1 + r)^-n), with
// the operations in the order that decides the last bits of the result.
Extended CentsBeforeRounding(std::int32_t principal, double ratePercent, double termYears,
                             std::int32_t periodsPerYear) {
  // R, r and n are stored as doubles between the steps on purpose: the
  // rounding of each store is part of the result.
  const double annualRate = Store(Extended{ratePercent} / 100);
  const double periodRate = Store(Divide(annualRate, periodsPerYear));
  const double periods = Store(static_cast<Extended>(periodsPerYear) * termYears);
  const Extended q = rtl::Power(1 + Extended{periodRate}, -Extended{periods});
  Extended amount = Divide(periodRate, 1 - q);
  amount = amount * principal;
  return amount * 100;
}

// "whole.cc" from a cent count. The magnitude is taken unsigned so that the
// most negative count has one too, and the sign is written once, in front.
std::string CentsText(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  const auto whole = static_cast<std::int64_t>(magnitude / 100);
  const auto rest = static_cast<char>(magnitude % 100);
  std::string text = negative ? "-" : "";
  text += rtl::IntToStr(whole);
  text += '.';
  text += static_cast<char>('0' + rest / 10);
  text += static_cast<char>('0' + rest % 10);
  return text;
}

}  // namespace

std::string CalcInstalment(std::int32_t principal, double ratePercent, double termYears,
                           std::int32_t periodsPerYear) {
  const Extended amount = CentsBeforeRounding(principal, ratePercent, termYears, periodsPerYear);
  // Always up to the next cent, never to nearest. A negative amount (from a
  // negative input) mirrors the positive one: its magnitude is rounded up,
  // so -1000 gives -88.85 where 1000 gives 88.85. Ceil raises EInvalidOp
  // beyond the signed 64-bit range.
  const std::int64_t cents = amount < 0 ? -rtl::Ceil(-amount) : rtl::Ceil(amount);
  return CentsText(cents);
}

}  // namespace loan
