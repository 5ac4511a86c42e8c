// exp(y ln x) in 128-bit arithmetic: ln of the significand by the atanh
// series, a 128-bit floating product with y, then exp by reduction to
// 2^k * exp(r) with |r| <= ln(2)/2 and the Taylor series.
#include "rtl/exp_log.h"

#include <utility>

namespace rtl {

namespace {

// ln 2 with 128 fraction bits, and log2(e) with 127.
constexpr Uint128 kLn2 = (Uint128{0xb17217f7d1cf79abu} << 64) | 0xc9e3b39803f2f6afu;
constexpr Uint128 kLog2E = (Uint128{0xb8aa3b295c17f0bbu} << 64) | 0xbe87fed0691d3e88u;
constexpr std::uint64_t kSqrt2 = 0xb504f333f9de6484u;  // sqrt(2) * 2^63

// The high half of the 256-bit product.
Uint128 MultiplyHigh(Uint128 a, Uint128 b) {
  const auto al = static_cast<std::uint64_t>(a);
  const auto ah = static_cast<std::uint64_t>(a >> 64);
  const auto bl = static_cast<std::uint64_t>(b);
  const auto bh = static_cast<std::uint64_t>(b >> 64);
  const Uint128 low = static_cast<Uint128>(al) * bl;
  const Uint128 cross1 = static_cast<Uint128>(al) * bh;
  const Uint128 cross2 = static_cast<Uint128>(ah) * bl;
  const Uint128 middle = (low >> 64) + static_cast<std::uint64_t>(cross1) +
                         static_cast<std::uint64_t>(cross2);
  return static_cast<Uint128>(ah) * bh + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// A 128-bit float: significand * 2^(exponent - 127), the top bit set
// unless the value is zero. Operations truncate.
struct Wide {
  bool negative = false;
  std::int64_t exponent = 0;
  Uint128 significand = 0;
};

Wide Normalised(bool negative, std::int64_t exponent, Uint128 significand) {
  if (significand == 0) return {};
  const int shift = soft::CountLeadingZeros(significand);
  return {negative, exponent - shift, significand << shift};
}

// value = fixed * 2^-fractionBits
Wide FromFixed(bool negative, Uint128 fixed, int fractionBits) {
  return Normalised(negative, 127 - fractionBits, fixed);
}

Wide FromExtended(Extended x) {
  const soft::Unpacked u = soft::Unpack(x);
  return Normalised(u.negative, u.exponent - Extended::kBias,
                    static_cast<Uint128>(u.significand) << 64);
}

Wide FromInteger(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  return FromFixed(negative, magnitude, 0);
}

Wide Multiply(const Wide& a, const Wide& b) {
  if (a.significand == 0 || b.significand == 0) return {};
  return Normalised(a.negative != b.negative, a.exponent + b.exponent + 1,
                    MultiplyHigh(a.significand, b.significand));
}

Wide Add(Wide a, Wide b) {
  if (b.significand == 0) return a;
  if (a.significand == 0) return b;
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  // One bit of headroom for a carry.
  const std::int64_t distance = a.exponent - b.exponent + 1;
  const Uint128 larger = a.significand >> 1;
  const Uint128 smaller = distance >= 128 ? 0 : b.significand >> distance;
  const Uint128 sum = a.negative == b.negative ? larger + smaller : larger - smaller;
  return Normalised(a.negative, a.exponent + 1, sum);
}

// |num| / den with 128 fraction bits, for |num| < den < 2^66.
Uint128 Fraction(Uint128 num, Uint128 den) {
  Uint128 quotient = 0;
  for (int bit = 0; bit < 128; ++bit) {
    num <<= 1;
    quotient <<= 1;
    if (num >= den) {
      num -= den;
      quotient |= 1;
    }
  }
  return quotient;
}

// ln x for a finite x > 0: e ln 2 + ln m with m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
Wide Logarithm(Extended x) {
  const soft::Unpacked u = soft::Unpack(x);
  std::int64_t exponent = u.exponent - Extended::kBias;
  Uint128 one = Uint128{1} << 63;  // m = significand / one
  if (u.significand > kSqrt2) {
    one <<= 1;
    ++exponent;
  }
  const bool below = u.significand < one;
  const Uint128 num = below ? one - u.significand : u.significand - one;
  const Uint128 s = Fraction(num, one + u.significand);
  const Uint128 square = MultiplyHigh(s, s);
  Uint128 sum = s;
  Uint128 power = s;
  for (std::uint64_t odd = 3; (power = MultiplyHigh(power, square)) != 0; odd += 2) {
    sum += power / odd;
  }
  const Wide lnM = FromFixed(below, sum, 127);  // 2 * sum with 128 fraction bits
  return Add(Multiply(FromInteger(exponent), FromFixed(false, kLn2, 128)), lnM);
}

// exp(r) for |r| < 1/2 given with 128 fraction bits, as a fixed-point
// value with 126 fraction bits.
Uint128 Exponential(bool negative, Uint128 r) {
  Uint128 sum = Uint128{1} << 126;
  Uint128 term = r;
  for (std::uint64_t n = 1; term != 0; ++n) {
    const bool subtract = negative && (n & 1) != 0;
    sum = subtract ? sum - (term >> 2) : sum + (term >> 2);
    term = MultiplyHigh(term, r) / (n + 1);
  }
  return sum;
}

// The nearest whole number to a value below 2^62 in magnitude.
std::int64_t Nearest(const Wide& value) {
  const std::int64_t shift = 127 - value.exponent;
  if (shift > 128) return 0;
  const Uint128 doubled = shift >= 1 ? value.significand >> (shift - 1) : value.significand << 1;
  const auto magnitude = static_cast<std::int64_t>((doubled + 1) >> 1);
  return value.negative ? -magnitude : magnitude;
}

}  // namespace

Extended PowerByLogarithm(Extended base, Extended exponent) noexcept {
  const Wide t = Multiply(FromExtended(exponent), Logarithm(base));
  if (t.significand == 0) return 1;
  if (t.exponent >= 14) {  // |t| >= 16384: far beyond the range either way
    return t.negative ? soft::Zero(false) : soft::Infinity(false);
  }
  const std::int64_t k = Nearest(Multiply(t, FromFixed(false, kLog2E, 127)));
  const Wide kLn2Wide = Multiply(FromInteger(k), FromFixed(false, kLn2, 128));
  Wide r = Add(t, Wide{!kLn2Wide.negative, kLn2Wide.exponent, kLn2Wide.significand});
  const std::int64_t shift = -(r.exponent + 1);  // r as a 128-bit fraction
  const Uint128 fraction = r.significand == 0 ? 0 : shift >= 128 ? 0 : r.significand >> shift;
  const Uint128 power = Exponential(r.negative, fraction);
  return soft::RoundPack(false, k + Extended::kBias + 1, power | 1);
}

}  // namespace rtl
