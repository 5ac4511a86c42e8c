// The three calculator cores beside the plainest standard-library version
// of the same job, so the price of the platform rules is visible.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "card/card_check.h"
#include "loan/instalment.h"
#include "metric/conversion.h"

namespace {

constexpr const char* kFieldText = "  304.8 ";
constexpr const char* kCardText = "4111 1111 1111 1111";

void BM_ConvertText(benchmark::State& state) {
  const rtl::FormatSettings settings{'.'};
  for (auto _ : state) {
    benchmark::DoNotOptimize(metric::ConvertText(kFieldText, 1, settings));
  }
}
BENCHMARK(BM_ConvertText);

// strtold, one extended division and a %.15g text: no trimming rules, no
// range checks, no platform digit rules.
void BM_ConvertStrtold(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    const long double x = std::strtold(kFieldText, nullptr);
    const double result = static_cast<double>(x / 25.4L);
    std::snprintf(buffer, sizeof buffer, "%.15g", result);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_ConvertStrtold);

void BM_CalcInstalment(benchmark::State& state) {
  const auto periodsPerYear = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(loan::CalcInstalment(200000, 6, 25, periodsPerYear));
  }
}
BENCHMARK(BM_CalcInstalment)->Arg(12)->Arg(365);

// The annuity formula in double with std::pow and a %.2f text.
void BM_InstalmentPow(benchmark::State& state) {
  const double periodsPerYear = static_cast<double>(state.range(0));
  char buffer[32];
  for (auto _ : state) {
    const double rate = 0.06 / periodsPerYear;
    const double amount = 200000 * rate / (1 - std::pow(1 + rate, -periodsPerYear * 25));
    std::snprintf(buffer, sizeof buffer, "%.2f", std::ceil(amount * 100) / 100);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_InstalmentPow)->Arg(12)->Arg(365);

void BM_IsValidCardNumber(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(card::IsValidCardNumber(kCardText));
  }
}
BENCHMARK(BM_IsValidCardNumber);

// The textbook loop: digits from the right, every second one doubled,
// with no buffer and no length rule beyond 13, 15 or 16.
bool NaiveCheck(std::string_view text) {
  int sum = 0;
  int count = 0;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    const int digit = (*it - '0') * (count % 2 == 1 ? 2 : 1);
    sum += digit > 9 ? digit - 9 : digit;
    ++count;
  }
  return (count == 13 || count == 15 || count == 16) && sum % 10 == 0;
}

void BM_NaiveCardCheck(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(NaiveCheck(kCardText));
  }
}
BENCHMARK(BM_NaiveCardCheck);

}  // namespace
