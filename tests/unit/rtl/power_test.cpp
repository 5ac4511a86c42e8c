// Power: the rule order, the exact product sequence of whole exponents and
// the failures. Bit-exact expectations come from replaying the squaring
// sequence in exact rational arithmetic, rounding each product to 64 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "extended_operands.h"
#include "rtl/exceptions.h"
#include "rtl/math.h"

namespace {

using extended_test::FromField;
using rtl::Extended;
using rtl::Power;
using rtl::operator""_ext;

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// 1 + r with r the double nearest 0.01 (the loan base for 12 % a year
// paid monthly), exact in extended.
constexpr Extended kLoanBase = 0x1.028f5c28f5c28f6p+0_ext;

TEST(Power, ExactValues) {
  const struct {
    Extended base, exponent, expected;
  } cases[] = {
      {5, 0, 1},
      {0, 0, 1},
      {kInf, 0, 1},
      {0, 3, 0},
      {-0.0_ext, 3, 0},
      {0, 2.5_ext, 0},
      {2, 10, 1024},
      {2, -2, 0.25_ext},
      {-2, 3, -8},
      {-2, -3, -0.125_ext},
      {-1, 2147483647, -1},
      {2, 16383, 0x1p+16383_ext},
      {2, -16383, 0x1p-16383_ext},  // a denormal
      {0.5_ext, 16445, 0x1p-16445_ext},
      {0.5_ext, 20000, 0},  // underflow gives 0
      {3, 40, 0x1.517168a4523fd042p+63_ext},
      // Lowest bit first with extended products, then the reciprocal:
      // highest bit first, or one exact power, would end differently
      // (...db188p-1, ...db18cp-1; ...ad808p-5, ...ad8c2p-5).
      {kLoanBase, -12, 0x1.c65fbeaebfadb184p-1_ext},
      {kLoanBase, -300, 0x1.9dfa805d982ad83cp-5_ext},
      {kLoanBase, 300, 0x1.3c9d8ecc8f6f190cp+4_ext},
      {kLoanBase, -65535, 0x1.2b63715c17ab00f6p-941_ext},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.exponent);
    EXPECT_EQ(Power(c.base, c.exponent), c.expected);
  }
}

// The exact powers rounded once to 64 bits (worked out to 100 digits).
TEST(Power, NonWholeExponentsUseTheLogarithmAndRoundOnce) {
  const struct {
    Extended base, exponent, expected;
  } cases[] = {
      {2, 0.5_ext, 0x1.6a09e667f3bcc908p+0_ext},
      {10, -1.5_ext, 0x1.030dc4ea03a72490p-5_ext},
      {kLoanBase, -0.5_ext, 0x1.fd7583bc82e28d7cp-1_ext},
      {4, 0.5_ext, 2},
      {0.25_ext, -1.5_ext, 8},
      {1, 3e9_ext, 1},  // beyond the whole-exponent range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.exponent);
    EXPECT_TRUE(rtl::SameBits(Power(c.base, c.exponent), c.expected)) << Power(c.base, c.exponent);
  }
  // 2^31 is no longer whole for Power: -1 then goes through ln.
  EXPECT_EQ(Power(-1, 2147483646), 1);
  EXPECT_THROW(Power(-1, 2147483648.0_ext), rtl::EInvalidOp);
}

TEST(Power, Failures) {
  // 1.01^1200000 overflows before its reciprocal is taken; 2^-16400 too,
  // although its value would be a denormal.
  EXPECT_THROW(Power(kLoanBase, -1200000), rtl::EOverflow);
  EXPECT_THROW(Power(2, -16400), rtl::EOverflow);
  EXPECT_THROW(Power(2, 16384), rtl::EOverflow);
  EXPECT_THROW(Power(2, 2147483648.0_ext), rtl::EOverflow);
  EXPECT_THROW(Power(kInf, 2), rtl::EOverflow);
  // 1 / 0 at the end of a whole power: base 0, or products that
  // underflow to 0; and ln 0.
  EXPECT_THROW(Power(0, -1), rtl::EZeroDivide);
  EXPECT_THROW(Power(0x1p-10000_ext, -2), rtl::EZeroDivide);
  EXPECT_THROW(Power(0.5_ext, -20000), rtl::EZeroDivide);
  EXPECT_THROW(Power(0, -0.5_ext), rtl::EZeroDivide);
  // A non-whole exponent goes through exp, which overflows instead.
  EXPECT_THROW(Power(0.5_ext, -20000.5_ext), rtl::EOverflow);
  // ln of a negative base, and operations without a defined result.
  EXPECT_THROW(Power(-2, 0.5_ext), rtl::EInvalidOp);
  EXPECT_THROW(Power(-8, 1.0_ext / 3), rtl::EInvalidOp);
  EXPECT_THROW(Power(kNaN, 0), rtl::EInvalidOp);
  EXPECT_THROW(Power(2, kNaN), rtl::EInvalidOp);
  EXPECT_THROW(Power(1, kInf), rtl::EInvalidOp);
}

struct PowerCase {
  std::uint16_t baseExponent;
  std::uint64_t baseSignificand;
  std::uint16_t exponentExponent;
  std::uint64_t exponentSignificand;
  std::uint16_t resultExponent;
  std::uint64_t resultSignificand;
};

// Bases near 1 with |exponent| up to 2^80, exact results and ties (c^2 ^
// 1.5 with c^3 of 65 bits, in the normals and the denormals), results near
// overflow and among the denormals, loan bases: each rounded once from
// 600-bit values (scripts/make-power-cases.py, which names its mpmath).
constexpr PowerCase kCorrectlyRounded[] = {
#include "power_cases.inc"
};

TEST(Power, NonWholeExponentsAreCorrectlyRounded) {
  for (const PowerCase& c : kCorrectlyRounded) {
    const Extended base = FromField(c.baseExponent, c.baseSignificand);
    const Extended exponent = FromField(c.exponentExponent, c.exponentSignificand);
    const Extended expected = FromField(c.resultExponent, c.resultSignificand);
    SCOPED_TRACE(testing::Message() << base << " ^ " << exponent);
    if (rtl::IsInf(expected)) {
      EXPECT_THROW(Power(base, exponent), rtl::EOverflow);
    } else {
      const Extended result = Power(base, exponent);
      EXPECT_TRUE(rtl::SameBits(result, expected)) << result << ", expected " << expected;
    }
  }
}

}  // namespace
