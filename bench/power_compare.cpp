// Measures how often the software Power and instalment differ from the
// x87 build they replaced, over random loans whose number of periods is not
// whole (so Power goes through exp(y ln x)). The replaced code is copied
// here, in long double, and exists nowhere else any more.
// Usage: power_compare [loans (default 1000000)] [seed]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "loan/instalment.h"
#include "rtl/exceptions.h"
#include "rtl/math.h"
#include "x87_oracle.h"

namespace old_x87 {

// The x87 build's Power for the exponents the instalment passes: whole ones
// by squaring lowest bit first, the others through the C library's expl/logl.
long double Power(long double base, long double exponent) {
  if (exponent == 0) return 1;
  const long double magnitude = std::fabs(exponent);
  if (magnitude > 2147483647 || magnitude != std::floor(magnitude)) {
    if (base <= 0) throw std::domain_error("ln");
    const long double result = std::exp(exponent * std::log(base));
    if (std::isinf(result)) throw std::overflow_error("exp");
    return result;
  }
  auto count = static_cast<std::uint32_t>(magnitude);
  long double result = 1;
  long double square = base;
  for (;;) {
    if ((count & 1) != 0) result *= square;
    if (std::isinf(result)) throw std::overflow_error("power");
    count >>= 1;
    if (count == 0) break;
    square *= square;
    if (std::isinf(square)) throw std::overflow_error("power");
  }
  if (exponent > 0) return result;
  if (result == 0) throw std::domain_error("1/0");
  return 1 / result;
}

struct Steps {
  long double q;
  std::string text;
};

// The x87 build's instalment for positive inputs.
Steps Instalment(std::int32_t principal, double ratePercent, double termYears, std::int32_t m) {
  const double annualRate = static_cast<double>(static_cast<long double>(ratePercent) / 100);
  const double periodRate = static_cast<double>(static_cast<long double>(annualRate) / m);
  const double periods = static_cast<double>(static_cast<long double>(m) * termYears);
  const long double q = Power(1 + static_cast<long double>(periodRate), -static_cast<long double>(periods));
  if (1 - q == 0) throw std::domain_error("1 - q");
  long double amount = periodRate / (1 - q);
  amount = amount * principal;
  amount = amount * 100;
  const long double ceiling = std::ceil(amount);
  if (!(ceiling < 0x1p63L)) throw std::range_error("cents");
  const auto cents = static_cast<std::int64_t>(ceiling);
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return {q, text};
}

}  // namespace old_x87

namespace {

constexpr std::int32_t kFrequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 365};

}  // namespace

int main(int argc, char** argv) {
  const long loans = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2026);
  long fractional = 0, powerDiffers = 0, instalmentDiffers = 0, failures = 0;
  for (long i = 0; i < loans;) {
    // Typed-looking inputs: whole principals, rates with up to three
    // decimals, terms in years with up to two.
    const auto principal = static_cast<std::int32_t>(1 + random() % 2'000'000);
    const double rate = static_cast<double>(1 + random() % 30'000) / 1000;
    const double term = static_cast<double>(1 + random() % 4'000) / 100;
    const std::int32_t m = kFrequencies[random() % 10];
    const double periods = static_cast<double>(static_cast<long double>(m) * term);
    if (periods == std::floor(periods)) continue;  // whole: squaring, not exp/ln
    ++i;
    ++fractional;
    const double periodRate =
        static_cast<double>(static_cast<long double>(static_cast<double>(static_cast<long double>(rate) / 100)) / m);
    std::string newText;
    std::string oldText;
    rtl::Extended newQ;
    old_x87::Steps old{};
    try {
      newQ = rtl::Power(1 + rtl::Extended{periodRate}, -rtl::Extended{periods});
      newText = loan::CalcInstalment(principal, rate, term, m);
      old = old_x87::Instalment(principal, rate, term, m);
      oldText = old.text;
    } catch (const std::exception&) {
      ++failures;
      continue;
    }
    const rtl::Extended oldQ = x87::FromHardware(old.q);
    if (!rtl::SameBits(newQ, oldQ)) ++powerDiffers;
    if (newText != oldText) {
      ++instalmentDiffers;
      std::printf("differs: P %d rate %.3f T %.2f m %d: %s (was %s)\n", principal, rate, term, m,
                  newText.c_str(), oldText.c_str());
    }
  }
  std::printf("loans with a non-whole number of periods: %ld (failures skipped: %ld)\n", fractional,
              failures);
  std::printf("Power results that differ from the x87 build: %ld\n", powerDiffers);
  std::printf("instalments that differ from the x87 build: %ld\n", instalmentDiffers);
  return 0;
}
