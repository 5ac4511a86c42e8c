// Operand generators for checking the software extended type: random
// values that favour the hard cases of rounding. Shared by the oracle
// test, the recorder of its cases and the benchmarks.
#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "rtl/extended.h"

namespace extended_test {

// A value from its sign-and-exponent field and its significand, as the
// tables of cases hold them.
inline rtl::Extended FromField(std::uint16_t signExponent, std::uint64_t significand) {
  return rtl::Extended::FromFields((signExponent & 0x8000u) != 0,
                                   static_cast<std::uint16_t>(signExponent & 0x7FFFu), significand);
}

enum class Operation : char { Add = '+', Subtract = '-', Multiply = '*', Divide = '/' };

class OperandGenerator {
 public:
  explicit OperandGenerator(std::uint64_t seed) : m_random(seed) {}

  // Any encoding, normal numbers most often, with a share of denormals,
  // zeros, infinities, NaNs and the odd encodings the x87 refuses.
  rtl::Extended Any() {
    const unsigned kind = Below(100);
    if (kind < 8) return Denormal();
    if (kind < 11) return rtl::Extended::FromFields(Coin(), 0, 0);
    if (kind < 14) return rtl::Extended::FromFields(Coin(), 0x7FFF, rtl::Extended::kIntegerBit);
    if (kind < 16) return rtl::Extended::FromFields(Coin(), 0x7FFF, kNaNBits | (Next() >> 2));
    if (kind < 17) return rtl::Extended::FromFields(Coin(), 0, Significand());  // pseudo-denormal
    if (kind < 18) return rtl::Extended::FromFields(Coin(), Exponent(), Next() >> 1);  // unnormal
    return rtl::Extended::FromFields(Coin(), Exponent(), Significand());
  }

  // Two operands for op, about half of them shaped after its hard cases.
  std::pair<rtl::Extended, rtl::Extended> Pair(Operation op) {
    const rtl::Extended a = Any();
    switch (Below(8)) {
      case 0:
        return {a, Near(a)};
      case 1:
        return {a, Far(a)};
      case 2:
        if (op == Operation::Add || op == Operation::Subtract) return {a, HalfUnit(a)};
        return {Normal(Scale(op)), Normal(kBias)};
      case 3:
        return Hard(op, a);
      case 4: {  // a NaN with a NaN or any value, either side
        const rtl::Extended nan = NaN();
        const rtl::Extended other = Coin() ? NaN() : a;
        return Coin() ? std::pair{nan, other} : std::pair{other, nan};
      }
      default:
        return {a, Any()};
    }
  }

  // A value whose conversion to double is a tie, or just beside one, among
  // the normal doubles or the denormal ones.
  rtl::Extended DoubleTie() {
    const bool denormal = Coin();
    const int exponent = denormal ? kBias - 1023 - static_cast<int>(Below(53)) : kBias - 1000 + static_cast<int>(Below(2000));
    const int dropped = denormal ? 11 + (kBias - 1022 - exponent) : 11;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t kept = (Next() | rtl::Extended::kIntegerBit) & ~((half << 1) - 1);
    const std::uint64_t below = Below(4) == 0 ? half - 1 + Below(3) : half;
    return rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(exponent), kept | below);
  }

  std::uint64_t Next() { return m_random(); }
  bool Coin() { return (m_random() & 1) != 0; }
  unsigned Below(unsigned n) { return static_cast<unsigned>(m_random() % n); }

 private:
  static constexpr int kBias = rtl::Extended::kBias;
  static constexpr std::uint64_t kNaNBits = rtl::Extended::kIntegerBit | rtl::Extended::kQuietBit;

  // Significands with long runs of ones or zeros carry and tie far more
  // often than uniform ones; short ones make exact products and ties.
  std::uint64_t Significand() {
    const std::uint64_t top = rtl::Extended::kIntegerBit;
    switch (Below(6)) {
      case 0:
        return ~std::uint64_t{0} << Below(64) | top;
      case 1:
        return top | (Next() >> (1 + Below(63)));
      case 2:
        return (Next() | top) & ~std::uint64_t{0} << Below(64);
      case 3:
        return top | Below(4);
      default:
        return Next() | top;
    }
  }

  // The whole range, or close to its ends and to 1.
  std::uint16_t Exponent() {
    switch (Below(5)) {
      case 0:
        return static_cast<std::uint16_t>(1 + Below(80));
      case 1:
        return static_cast<std::uint16_t>(0x7FFE - Below(80));
      case 2:
        return static_cast<std::uint16_t>(kBias - 70 + Below(140));
      default:
        return static_cast<std::uint16_t>(1 + Below(0x7FFE));
    }
  }

  // NaNs of either kind and sign, often with one significand for both
  // operands of a pair.
  rtl::Extended NaN() {
    static constexpr std::uint64_t kPayloads[] = {1, 2, std::uint64_t{1} << 61, (std::uint64_t{1} << 62) - 1};
    const std::uint64_t payload = Coin() ? kPayloads[Below(4)] : Next() >> 2;
    const std::uint64_t quiet = Coin() ? rtl::Extended::kQuietBit : 0;
    return rtl::Extended::FromFields(Coin(), 0x7FFF,
                                     rtl::Extended::kIntegerBit | quiet | (payload == 0 ? 1 : payload));
  }

  // Where rounding is easiest to get wrong: products and quotients that
  // land on a denormal tie with bits below it, or round up from the
  // largest denormal to the smallest normal; and x - x in either sign.
  std::pair<rtl::Extended, rtl::Extended> Hard(Operation op, rtl::Extended a) {
    const bool multiply = op == Operation::Multiply;
    const bool divide = op == Operation::Divide;
    switch (Below(3)) {
      case 0: {  // a denormal tie, sticky bits below
        const rtl::Extended tiny = rtl::Extended::FromFields(
            Coin(), static_cast<std::uint16_t>(1 + Below(3)), rtl::Extended::kIntegerBit | (1 + Below(3)));
        const int shift = 1 + static_cast<int>(Below(64));
        const std::uint64_t low = Below(3);
        if (multiply) return {tiny, rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(kBias - shift), rtl::Extended::kIntegerBit | low)};
        if (divide) return {tiny, rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(kBias + shift), rtl::Extended::kIntegerBit | low)};
        return {tiny, rtl::Extended::FromFields(Coin(), 0, Next() >> (1 + Below(63)))};
      }
      case 1: {  // the largest denormals, and just above, scaled down by 2
        const rtl::Extended top = rtl::Extended::FromFields(
            Coin(), static_cast<std::uint16_t>(1 + Below(2)), ~std::uint64_t{0} - Below(3));
        if (multiply) return {top, rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(kBias - 1 - Below(2)), rtl::Extended::kIntegerBit)};
        if (divide) return {top, rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(kBias + 1 + Below(2)), rtl::Extended::kIntegerBit)};
        return {top, rtl::Extended::FromFields(Coin(), 0, Below(4))};
      }
      default:  // x - x, as a difference or as a sum with -x
        if (op == Operation::Add) return {a, -a};
        if (op == Operation::Subtract) return {a, a};
        return {a, Near(a)};
    }
  }

  rtl::Extended Denormal() {
    return rtl::Extended::FromFields(Coin(), 0, Significand() >> (1 + Below(63)));
  }

  rtl::Extended Normal(int exponent) {
    exponent = exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent;
    return rtl::Extended::FromFields(Coin(), static_cast<std::uint16_t>(exponent), Significand());
  }

  // An exponent for a that, with the other operand near 1, puts the
  // product or quotient near overflow or below the smallest normal.
  int Scale(Operation) {
    return Coin() ? 0x7FFE - 2 + static_cast<int>(Below(4)) : static_cast<int>(Below(70)) - 2;
  }

  rtl::Extended Near(rtl::Extended a) {
    return Normal(a.BiasedExponent() + static_cast<int>(Below(7)) - 3);
  }

  rtl::Extended Far(rtl::Extended a) {
    static constexpr int kDistances[] = {62, 63, 64, 65, 66, 127, 128, 129, 1000, 20000};
    const int distance = kDistances[Below(10)] + static_cast<int>(Below(3));
    return Normal(a.BiasedExponent() + (Coin() ? distance : -distance));
  }

  // Half a unit in the last place of a, or next to it: the sum is a tie
  // or just beside one.
  rtl::Extended HalfUnit(rtl::Extended a) {
    static constexpr std::uint64_t kHalf = rtl::Extended::kIntegerBit;
    const std::uint64_t significand = Coin() ? kHalf : kHalf + Below(3) - 1;
    return rtl::Extended::FromFields(
        Coin(), static_cast<std::uint16_t>(a.BiasedExponent() > 64 ? a.BiasedExponent() - 64 : 0),
        significand | (a.BiasedExponent() > 64 ? kHalf : 0));
  }

  std::mt19937_64 m_random;
};

// The operation on the software type, or on the hardware's long double.
template <class Number>
Number Apply(Operation op, Number a, Number b) {
  switch (op) {
    case Operation::Add:
      return a + b;
    case Operation::Subtract:
      return a - b;
    case Operation::Multiply:
      return a * b;
    case Operation::Divide:
      return a / b;
  }
  return a;
}

}  // namespace extended_test
