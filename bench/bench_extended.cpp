// The software extended type beside the hardware long double, per
// operation, and Power's two paths as the instalment uses them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "rtl/extended.h"
#include "rtl/math.h"

namespace {

// Operands as the calculators meet them: stored doubles and factors.
const std::vector<double>& Operands() {
  static const std::vector<double> values = {304.8,   25.4,   0.9144, 1.60934, 1.005, 0.01,
                                             1e-5,    8884.87, 745.7,  3.787878, 2.47,  1e15};
  return values;
}

template <class Number, class Op>
void Pairwise(benchmark::State& state, Op op) {
  std::vector<Number> values;
  for (const double value : Operands()) values.push_back(Number{value});
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      benchmark::DoNotOptimize(op(values[i], values[i + 1]));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() - 1));
}

void BM_Extended_Add(benchmark::State& s) { Pairwise<rtl::Extended>(s, [](auto a, auto b) { return a + b; }); }
void BM_LongDouble_Add(benchmark::State& s) { Pairwise<long double>(s, [](auto a, auto b) { return a + b; }); }
void BM_Extended_Multiply(benchmark::State& s) { Pairwise<rtl::Extended>(s, [](auto a, auto b) { return a * b; }); }
void BM_LongDouble_Multiply(benchmark::State& s) { Pairwise<long double>(s, [](auto a, auto b) { return a * b; }); }
void BM_Extended_Divide(benchmark::State& s) { Pairwise<rtl::Extended>(s, [](auto a, auto b) { return a / b; }); }
void BM_LongDouble_Divide(benchmark::State& s) { Pairwise<long double>(s, [](auto a, auto b) { return a / b; }); }
BENCHMARK(BM_Extended_Add);
BENCHMARK(BM_LongDouble_Add);
BENCHMARK(BM_Extended_Multiply);
BENCHMARK(BM_LongDouble_Multiply);
BENCHMARK(BM_Extended_Divide);
BENCHMARK(BM_LongDouble_Divide);

// (1 + r)^-n for a monthly loan: whole n by squaring, a fractional one
// through exp(y ln x); beside expl/logl on the hardware.
void BM_Power_Whole(benchmark::State& state) {
  const rtl::Extended base = 1 + rtl::Extended{0.005};
  for (auto _ : state) benchmark::DoNotOptimize(rtl::Power(base, -300));
}
void BM_Power_Fractional(benchmark::State& state) {
  const rtl::Extended base = 1 + rtl::Extended{0.005};
  for (auto _ : state) benchmark::DoNotOptimize(rtl::Power(base, -rtl::Extended{300.5}));
}
void BM_ExpLogl_Fractional(benchmark::State& state) {
  volatile long double base = 1 + 0.005L;
  for (auto _ : state) benchmark::DoNotOptimize(std::exp(-300.5L * std::log(base)));
}
BENCHMARK(BM_Power_Whole);
BENCHMARK(BM_Power_Fractional);
BENCHMARK(BM_ExpLogl_Fractional);

}  // namespace
