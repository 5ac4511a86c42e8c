// Number reading and writing of the run-time library beside the C
// library's strtold and "%.15Lg", on the same inputs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "rtl/number_text.h"

namespace {

constexpr rtl::FormatSettings kPoint{'.'};

// Texts as users type them, and texts built to be hard: digits past the
// point where they can decide the rounding, and a full 64 KiB field.
std::vector<std::string> ShortTexts() {
  return {"12", "304.8", "  -17.5 ", "0.0393700787401575", "1.60934", "1E15", "2.5e-7", "100000"};
}

std::vector<std::string> LongTexts() {
  // The second text is 2^64 + 1, which needs 65 significant bits. The last one is exactly 1, its
  // 300 zeros cancelled by the exponent.
  return {"1.0000000000000000000542101086242752217003726400434970855712890625",
          "18446744073709551617", "3.64519953188247460252840593361941982E-4951",
          "0." + std::string(400, '3'), "1" + std::string(300, '0') + "E-300"};
}

// Two characters for "0." and 65534 digits make 65536 bytes.
std::vector<std::string> HugeTexts() { return {"0." + std::string(65534, '7')}; }

// The caller builds the texts before the timed loop starts, so their construction is not measured.
// The item rate counts texts, not bytes: a 64 KiB field is one item, just like "12".
template <class Read>
void ReadAll(benchmark::State& state, const std::vector<std::string>& texts, Read read) {
  for (auto _ : state) {
    for (const auto& text : texts) {
      // Keeps the compiler from dropping a read whose result nobody uses.
      benchmark::DoNotOptimize(read(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

rtl::Extended ReadRtl(const std::string& text) { return rtl::ScanFloat(text, kPoint).value; }
// With a null end pointer, strtold simply stops at the trailing space of "  -17.5 " and still
// returns -17.5.
long double ReadStrtold(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

void BM_Read_Rtl_Short(benchmark::State& s) { ReadAll(s, ShortTexts(), ReadRtl); }
void BM_Read_Strtold_Short(benchmark::State& s) { ReadAll(s, ShortTexts(), ReadStrtold); }
void BM_Read_Rtl_Long(benchmark::State& s) { ReadAll(s, LongTexts(), ReadRtl); }
void BM_Read_Strtold_Long(benchmark::State& s) { ReadAll(s, LongTexts(), ReadStrtold); }
void BM_Read_Rtl_64KiB(benchmark::State& s) { ReadAll(s, HugeTexts(), ReadRtl); }
void BM_Read_Strtold_64KiB(benchmark::State& s) { ReadAll(s, HugeTexts(), ReadStrtold); }
BENCHMARK(BM_Read_Rtl_Short);
BENCHMARK(BM_Read_Strtold_Short);
BENCHMARK(BM_Read_Rtl_Long);
BENCHMARK(BM_Read_Strtold_Long);
BENCHMARK(BM_Read_Rtl_64KiB);
BENCHMARK(BM_Read_Strtold_64KiB);

// Results as the calculators store them, plus extended extremes; the same
// values for the software type and for the C library's long double.
constexpr double kStoredResults[] = {304.8, 0.03937007874015748, -17.77777777777778, 1e15,
                                     1e-5,  123456789012345.0,   999999999999999.5};

// Converts each stored double to Number and appends the three values given, ten in all. The three
// arguments must have the same type, or Number cannot be deduced.
template <class Number>
std::vector<Number> WithExtremes(Number largest, Number smallest, Number third) {
  std::vector<Number> values(std::begin(kStoredResults), std::end(kStoredResults));
  values.insert(values.end(), {largest, smallest, third});
  return values;
}

const std::vector<rtl::Extended>& ExtendedValues() {
  // Built on the first call and shared afterwards, since the timed loop calls this on every pass
  // and would otherwise rebuild the vector each time.
  static const std::vector<rtl::Extended> values =
      WithExtremes(std::numeric_limits<rtl::Extended>::max(),
                   std::numeric_limits<rtl::Extended>::denorm_min(), rtl::Extended{1} / 3);
  return values;
}

const std::vector<long double>& Values() {
  // The L suffix in the third value matters: 1.0 / 3 would be a double and clash with the long
  // double limits in the deduction of Number.
  static const std::vector<long double> values =
      WithExtremes(std::numeric_limits<long double>::max(),
                   std::numeric_limits<long double>::denorm_min(), 1.0L / 3);
  return values;
}

void BM_Write_Rtl(benchmark::State& state) {
  for (auto _ : state) {
    for (const rtl::Extended value : ExtendedValues()) {
      benchmark::DoNotOptimize(rtl::FloatToStr(value, kPoint));
    }
  }
  // Counts single values, ten per iteration, so the rate compares directly with BM_Write_Snprintf.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ExtendedValues().size()));
}
BENCHMARK(BM_Write_Rtl);

void BM_Write_Snprintf(benchmark::State& state) {
  // Ample for "%.15Lg": a sign, 15 digits, a point and an exponent such as e-4951 take 23
  // characters, plus the terminator.
  char buffer[64];
  for (auto _ : state) {
    for (const long double value : Values()) {
      std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values().size()));
}
BENCHMARK(BM_Write_Snprintf);

}  // namespace
