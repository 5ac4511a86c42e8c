// Decimal parts to extended: a quick exact path for short texts, exact
// big-integer division for the rest.
#include "rtl/decimal_convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtl/big_integer.h"

namespace rtl {

namespace {

// No midpoint between neighbouring extended values has more than 11515
// significant decimal digits (the longest are odd multiples of 2^-16446),
// so digits beyond this many only matter as "something non-zero follows".
// That is kept as one extra digit 1, which moves the value off any midpoint
// to the side it really lies on while keeping reading time bounded.
constexpr std::size_t kMaxDigits = 11600;

// With value = 0.d1d2... x 10^scale: from scale 4934 on the value is at least
// 10^4933, beyond the largest extended (1.19e4932); below scale -4950 it is
// under 10^-4951, less than half the smallest denormal (3.6e-4951).
constexpr std::int64_t kMaxScale = 4933;
constexpr std::int64_t kMinScale = -4950;

// The significant digits. The buffer is left uninitialised: only the part
// written is ever read, and clearing 11 KiB would dominate short reads.
struct SignificantDigits {
  char text[kMaxDigits + 1];
  std::size_t count = 0;
  bool dropped = false;  // a non-zero digit did not fit
  std::int64_t scale = 0;
};

void Append(std::string_view run, SignificantDigits& digits) noexcept {
  const std::size_t room = kMaxDigits - digits.count;
  const std::size_t taken = run.size() < room ? run.size() : room;
  // copy_n rather than memcpy: an empty run may have a null data().
  std::copy_n(run.data(), taken, digits.text + digits.count);
  digits.count += taken;
  if (taken < run.size() && run.find_first_not_of('0', taken) != std::string_view::npos) {
    digits.dropped = true;
  }
}

// Fills digits from the first non-zero digit on; false when there is none.
bool Collect(const DecimalParts& parts, SignificantDigits& digits) noexcept {
  const auto integerStart = parts.integerDigits.find_first_not_of('0');
  if (integerStart != std::string_view::npos) {
    const auto run = parts.integerDigits.substr(integerStart);
    digits.scale = static_cast<std::int64_t>(run.size()) + parts.exponent;
    Append(run, digits);
    if (!digits.dropped) {
      Append(parts.fractionDigits, digits);
    }
    return true;
  }
  const auto fractionStart = parts.fractionDigits.find_first_not_of('0');
  if (fractionStart == std::string_view::npos) {
    return false;
  }
  digits.scale = parts.exponent - static_cast<std::int64_t>(fractionStart);
  Append(parts.fractionDigits.substr(fractionStart), digits);
  return true;
}

// Shapes the digit string: a sticky 1 for dropped digits, else no trailing
// zeros (which keeps short texts such as "1000" on the exact path).
void Finish(SignificantDigits& digits) noexcept {
  char* const first = digits.text;
  if (digits.dropped) {
    first[digits.count++] = '1';
    return;
  }
  while (digits.count > 1 && first[digits.count - 1] == '0') {
    --digits.count;
  }
}

// Up to 19 digits are an exact integer in extended and so is 10^n up to
// n = 27: one multiplication or division then rounds once, which is correct
// rounding.
bool TryExact(const SignificantDigits& digits, Extended& magnitude) noexcept {
  const std::int64_t shift = digits.scale - static_cast<std::int64_t>(digits.count);
  if (digits.count > 19 || shift < -kMaxExactPowerOfTen || shift > kMaxExactPowerOfTen) {
    return false;
  }
  std::uint64_t whole = 0;
  for (std::size_t i = 0; i < digits.count; ++i) {
    whole =
        whole * 10 + static_cast<std::uint64_t>(digits.text[i] - '0');
  }
  const Extended exact{whole};
  const int power = static_cast<int>(shift >= 0 ? shift : -shift);
  magnitude = shift >= 0 ? exact * ExactPowerOfTen(power) : exact / ExactPowerOfTen(power);
  return true;
}

// Any magnitude within [kMinScale, kMaxScale], by exact integer division:
// digits * 10^shift as a fraction, scaled by a power of two so that the
// quotient has 127 or 128 bits, and a sticky bit for a non-zero remainder.
// Infinity on overflow; the nearest denormal or zero on underflow.
Extended ReadExactly(const SignificantDigits& digits) {
  const std::string_view text(digits.text, digits.count);
  const std::int64_t shift = digits.scale - static_cast<std::int64_t>(digits.count);
  BigInteger numerator = BigInteger::FromDigits(text);
  BigInteger denominator(1);
  if (shift >= 0) {
    numerator.MultiplyByPowerOfTen(shift);
  } else {
    denominator.MultiplyByPowerOfTen(-shift);
  }
  const std::int64_t scale = 127 - (numerator.BitLength() - denominator.BitLength());
  numerator.ShiftLeft(scale);
  denominator.ShiftLeft(-scale);
  const Uint128 quotient = DivideInPlace(numerator, denominator);
  const Uint128 sticky = numerator.IsZero() ? 0 : 1;
  return soft::RoundPack(false, Extended::kBias + 127 - scale, quotient | sticky);
}

}  // namespace

ScanResult DecimalToExtended(const DecimalParts& parts) noexcept {
  const Extended signedZero = soft::Zero(parts.negative);
  SignificantDigits digits;
  if (!Collect(parts, digits) || digits.scale < kMinScale) {
    return {signedZero, ScanError::None};
  }
  if (digits.scale > kMaxScale) {
    return {0, ScanError::OutOfRange};
  }
  Finish(digits);
  Extended magnitude = 0;
  if (!TryExact(digits, magnitude)) {
    magnitude = ReadExactly(digits);
  }
  if (IsInf(magnitude)) {
    return {0, ScanError::OutOfRange};
  }
  return {parts.negative ? -magnitude : magnitude, ScanError::None};
}

}  // namespace rtl
