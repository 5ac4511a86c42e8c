// exp(y ln x) in P-bit arithmetic: ln of the significand by the atanh
// series, a P-bit floating product with y, then exp by reduction to
// 2^k * exp(r) with |r| <= ln(2)/2 and the Taylor series. Run at a wider P
// when the first result does not settle the rounding.
#include "rtl/exp_log.h"

#include <utility>

#include "rtl/wide_unsigned.h"

namespace rtl {

namespace {

constexpr Uint128 kLog2E = (Uint128{0xb8aa3b295c17f0bbu} << 64) | 0xbe87fed0691d3e88u;  // 127 bits
constexpr std::uint64_t kSqrt2 = 0xb504f333f9de6484u;  // sqrt(2) * 2^63

// A P-bit float: significand * 2^(exponent - (P - 1)), the top bit set
// unless the value is zero. Operations truncate.
template <int N>
struct Wide {
  using Bits = wide::Unsigned<N>;
  static constexpr int P = Bits::kBits;
  bool negative = false;
  std::int64_t exponent = 0;
  Bits significand{};

  Wide operator-() const { return {!negative, exponent, significand}; }
};

template <int N>
Wide<N> Normalised(bool negative, std::int64_t exponent, const wide::Unsigned<N>& significand) {
  if (significand.IsZero()) return {};
  const int shift = significand.CountLeadingZeros();
  return {negative, exponent - shift, significand << shift};
}

// value = fixed * 2^-fractionBits
template <int N>
Wide<N> FromFixed(bool negative, const wide::Unsigned<N>& fixed, std::int64_t fractionBits) {
  return Normalised<N>(negative, Wide<N>::P - 1 - fractionBits, fixed);
}

template <int N>
Wide<N> FromExtended(Extended x) {
  const soft::Unpacked u = soft::Unpack(x);
  return Normalised<N>(u.negative, u.exponent - Extended::kBias,
                       wide::Unsigned<N>::FromTop(static_cast<Uint128>(u.significand) << 64));
}

template <int N>
Wide<N> FromInteger(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  return FromFixed<N>(negative, wide::Unsigned<N>::From(magnitude), 0);
}

template <int N>
Wide<N> Multiply(const Wide<N>& a, const Wide<N>& b) {
  if (a.significand.IsZero() || b.significand.IsZero()) return {};
  return Normalised<N>(a.negative != b.negative, a.exponent + b.exponent + 1,
                       MultiplyHigh(a.significand, b.significand));
}

template <int N>
Wide<N> Add(Wide<N> a, Wide<N> b) {
  if (b.significand.IsZero()) return a;
  if (a.significand.IsZero()) return b;
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  // One bit of headroom for a carry.
  const std::int64_t distance = a.exponent - b.exponent + 1;
  const auto larger = a.significand >> 1;
  const auto smaller = distance >= Wide<N>::P ? wide::Unsigned<N>{}
                                              : b.significand >> static_cast<int>(distance);
  const auto sum = a.negative == b.negative ? larger + smaller : larger - smaller;
  return Normalised<N>(a.negative, a.exponent + 1, sum);
}

// ln 2 = sum of 1 / (i 2^i), worked out with a guard limb.
template <int N>
Wide<N> ComputeLn2() {
  using Guarded = wide::Unsigned<N + 1>;
  constexpr int kBits = Guarded::kBits;
  Guarded sum;
  for (int i = 1; i < kBits; ++i) {
    sum = sum + (Guarded::From(1) << (kBits - i)) / static_cast<std::uint64_t>(i);
  }
  wide::Unsigned<N> narrowed;
  for (int i = 0; i < N; ++i) narrowed.limbs[i] = sum.limbs[i + 1];
  return FromFixed<N>(false, narrowed, Wide<N>::P);
}

template <int N>
const Wide<N>& Ln2() {
  static const Wide<N> value = ComputeLn2<N>();
  return value;
}

// ln m = 2 atanh(s) for s = num / den in (0, 0.172]: 2 s (1 + s^2/3 +
// s^4/5 + ...), with s divided out to P significant bits however small.
template <int N>
Wide<N> LnOfRatio(bool negative, const wide::Unsigned<N>& num, const wide::Unsigned<N>& den) {
  using Bits = wide::Unsigned<N>;
  constexpr int P = Bits::kBits;
  int shift = num.CountLeadingZeros() - den.CountLeadingZeros();
  if (!((num << shift) < den)) --shift;
  const Bits q = wide::Fraction(num << shift, den);  // s * 2^shift, in [1/2, 1)
  const Bits s = q >> shift;                         // s with P fraction bits
  const Bits square = MultiplyHigh(s, s);
  Bits series = Bits::From(1) << (P - 2);  // P - 2 fraction bits
  Bits power = square;
  for (std::uint64_t odd = 3; !power.IsZero(); odd += 2) {
    series = series + ((power / odd) >> 2);
    power = MultiplyHigh(power, square);
  }
  return Multiply(FromFixed<N>(negative, q, P + shift - 1), FromFixed<N>(false, series, P - 2));
}

// ln x for a finite x > 0: e ln 2 + ln m with m in [sqrt(1/2), sqrt(2)).
template <int N>
Wide<N> Logarithm(Extended x) {
  using Bits = wide::Unsigned<N>;
  const soft::Unpacked u = soft::Unpack(x);
  std::int64_t exponent = u.exponent - Extended::kBias;
  Bits one = Bits::From(Uint128{1} << 63);  // m = significand / one
  if (u.significand > kSqrt2) {
    one = one << 1;
    ++exponent;
  }
  const Bits significand = Bits::From(u.significand);
  const bool below = significand < one;
  const Bits num = below ? one - significand : significand - one;
  const Wide<N> lnM = num.IsZero() ? Wide<N>{} : LnOfRatio(below, num, one + significand);
  return Add(Multiply(FromInteger<N>(exponent), Ln2<N>()), lnM);
}

// exp(r) for |r| < 1/2 given with P fraction bits, as a fixed-point value
// with P - 2 fraction bits.
template <int N>
wide::Unsigned<N> Exponential(bool negative, const wide::Unsigned<N>& r) {
  using Bits = wide::Unsigned<N>;
  Bits sum = Bits::From(1) << (Bits::kBits - 2);
  Bits term = r;
  for (std::uint64_t n = 1; !term.IsZero(); ++n) {
    const bool subtract = negative && (n & 1) != 0;
    sum = subtract ? sum - (term >> 2) : sum + (term >> 2);
    term = MultiplyHigh(term, r) / (n + 1);
  }
  return sum;
}

// The nearest whole number to a value below 2^62 in magnitude.
template <int N>
std::int64_t Nearest(const Wide<N>& value) {
  const std::int64_t shift = Wide<N>::P - 1 - value.exponent;
  if (shift > Wide<N>::P) return 0;
  const auto doubled = shift >= 1 ? value.significand >> static_cast<int>(shift - 1)
                                  : value.significand << 1;
  const auto magnitude =
      static_cast<std::int64_t>(((doubled + wide::Unsigned<N>::From(1)) >> 1).limbs[0]);
  return value.negative ? -magnitude : magnitude;
}

struct Approximation {
  bool settled;
  Extended rounded;
};

// The power in P-bit arithmetic, and whether every value within the error
// bound of it rounds alike.
template <int N>
Approximation Approximate(Extended base, Extended exponent) {
  using Bits = wide::Unsigned<N>;
  constexpr int P = Bits::kBits;
  const Wide<N> t = Multiply(FromExtended<N>(exponent), Logarithm<N>(base));
  if (t.significand.IsZero()) return {true, 1};
  if (t.exponent >= 14) {  // |t| >= 16384: far beyond the range either way
    return {true, t.negative ? soft::Zero(false) : soft::Infinity(false)};
  }
  const std::int64_t k = Nearest(Multiply(t, FromFixed<N>(false, Bits::From(kLog2E), 127)));
  const Wide<N> r = Add(t, -Multiply(FromInteger<N>(k), Ln2<N>()));
  const std::int64_t shift = -(r.exponent + 1);  // r as a P-bit fraction
  const Bits fraction = r.significand.IsZero() || shift >= P ? Bits{}
                                                            : r.significand >> static_cast<int>(shift);
  const Bits power = Exponential(r.negative, fraction);  // at least 2^(P - 3)
  const Bits bound = Bits::From(1) << 41;  // above 2^-(P - 42) of the largest power
  const Extended low = soft::RoundPack(false, k + Extended::kBias + 1, (power - bound).TopJammed());
  const Extended high = soft::RoundPack(false, k + Extended::kBias + 1, (power + bound).TopJammed());
  return {SameBits(low, high), high};
}

}  // namespace

Extended PowerByLogarithm(Extended base, Extended exponent) noexcept {
  if (const std::optional<Extended> exact = ExactPower(base, exponent)) return *exact;
  if (const Approximation a = Approximate<2>(base, exponent); a.settled) return a.rounded;
  if (const Approximation a = Approximate<6>(base, exponent); a.settled) return a.rounded;
  return Approximate<16>(base, exponent).rounded;
}

}  // namespace rtl
