// Decimal parts to extended: a quick exact path for short texts, the C
// library's correctly rounding reader (in the "C" locale) for the rest.
#include "rtl/decimal_convert.h"

#ifndef _WIN32
#include <locale.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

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

// The significant digits laid out as the text "0.ddd...", ready for an
// exponent to be appended. The buffer is left uninitialised: only the part
// written is ever read, and clearing 11 KiB would dominate short reads.
struct SignificantDigits {
  static constexpr std::size_t kPrefix = 2;
  char text[kPrefix + kMaxDigits + 1 + 32];
  std::size_t count = 0;
  bool dropped = false;  // a non-zero digit did not fit
  std::int64_t scale = 0;
};

void Append(std::string_view run, SignificantDigits& digits) noexcept {
  const std::size_t room = kMaxDigits - digits.count;
  const std::size_t taken = run.size() < room ? run.size() : room;
  // copy_n rather than memcpy: an empty run may have a null data().
  std::copy_n(run.data(), taken, digits.text + SignificantDigits::kPrefix + digits.count);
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
  char* const first = digits.text + SignificantDigits::kPrefix;
  if (digits.dropped) {
    first[digits.count++] = '1';
    return;
  }
  while (digits.count > 1 && first[digits.count - 1] == '0') {
    --digits.count;
  }
}

constexpr int kMaxExactPower = 27;  // 10^27 = 5^27 * 2^27 and 5^27 < 2^64
constexpr Extended kPowersOfTen[kMaxExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Up to 19 digits are an exact integer in extended and so is 10^n up to
// n = 27: one multiplication or division then rounds once, which is correct
// rounding. Relies on the x87 running at its full 64-bit precision, which
// the program sets at start-up (rtl/x87_precision.h).
bool TryExact(const SignificantDigits& digits, Extended& magnitude) noexcept {
  const std::int64_t shift = digits.scale - static_cast<std::int64_t>(digits.count);
  if (digits.count > 19 || shift < -kMaxExactPower || shift > kMaxExactPower) {
    return false;
  }
  std::uint64_t whole = 0;
  for (std::size_t i = 0; i < digits.count; ++i) {
    whole =
        whole * 10 + static_cast<std::uint64_t>(digits.text[SignificantDigits::kPrefix + i] - '0');
  }
  const Extended exact = static_cast<Extended>(whole);
  magnitude = shift >= 0 ? exact * kPowersOfTen[shift] : exact / kPowersOfTen[-shift];
  return true;
}

#ifdef _WIN32

// mingw's strtold rounds correctly but reads the process locale's decimal
// separator, and there is no per-call locale to pin it. So it gets no
// separator at all: the digits as one whole number, with the exponent
// moved down by their count ("0.123e5" is read as "123e2").
Extended ReadWithCLibrary(SignificantDigits& digits) noexcept {
  char* const first = digits.text + SignificantDigits::kPrefix;
  char* const end = first + digits.count;
  *end = 'e';
  const std::int64_t exponent = digits.scale - static_cast<std::int64_t>(digits.count);
  char* const last = std::to_chars(end + 1, std::end(digits.text) - 1, exponent).ptr;
  *last = '\0';
  return std::strtold(first, nullptr);
}

#else

locale_t CLocale() noexcept {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

// Any magnitude within [kMinScale, kMaxScale]; returns infinity on overflow
// and the (possibly denormal or zero) nearest value on underflow.
Extended ReadWithCLibrary(SignificantDigits& digits) noexcept {
  char* const end = digits.text + SignificantDigits::kPrefix + digits.count;
  *end = 'e';
  char* const last = std::to_chars(end + 1, std::end(digits.text) - 1, digits.scale).ptr;
  *last = '\0';
  if (const locale_t locale = CLocale()) {
    return strtold_l(digits.text, nullptr, locale);
  }
  // Not expected: glibc hands out its built-in "C" locale without
  // allocating. from_chars reports underflow like overflow, hence the scale.
  Extended magnitude = 0;
  if (std::from_chars(digits.text, last, magnitude).ec != std::errc{}) {
    magnitude = digits.scale > 0 ? HUGE_VALL : 0;
  }
  return magnitude;
}

#endif

}  // namespace

ScanResult DecimalToExtended(const DecimalParts& parts) noexcept {
  const Extended signedZero = parts.negative ? -0.0L : 0.0L;
  SignificantDigits digits;
  digits.text[0] = '0';
  digits.text[1] = '.';
  if (!Collect(parts, digits) || digits.scale < kMinScale) {
    return {signedZero, ScanError::None};
  }
  if (digits.scale > kMaxScale) {
    return {0, ScanError::OutOfRange};
  }
  Finish(digits);
  Extended magnitude = 0;
  if (!TryExact(digits, magnitude)) {
    magnitude = ReadWithCLibrary(digits);
  }
  if (std::isinf(magnitude)) {
    return {0, ScanError::OutOfRange};
  }
  return {parts.negative ? -magnitude : magnitude, ScanError::None};
}

}  // namespace rtl
