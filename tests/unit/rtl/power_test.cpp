// Power: the rule order, the exact product sequence of whole exponents and
// the failures. Bit-exact expectations come from replaying the squaring
// sequence in exact rational arithmetic, rounding each product to 64 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rtl/exceptions.h"
#include "rtl/math.h"

namespace {

using rtl::Extended;
using rtl::Power;

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// 1 + r with r the double nearest 0.01 (the loan base for 12 % a year
// paid monthly), exact in extended.
constexpr Extended kLoanBase = 0x1.028f5c28f5c28f6p+0L;

TEST(Power, ExactValues) {
  const struct {
    Extended base, exponent, expected;
  } cases[] = {
      {5, 0, 1},
      {0, 0, 1},
      {kInf, 0, 1},
      {0, 3, 0},
      {-0.0L, 3, 0},
      {0, 2.5L, 0},
      {2, 10, 1024},
      {2, -2, 0.25L},
      {-2, 3, -8},
      {-2, -3, -0.125L},
      {-1, 2147483647, -1},
      {2, 16383, 0x1p+16383L},
      {2, -16383, 0x1p-16383L},  // a denormal
      {0.5L, 16445, 0x1p-16445L},
      {0.5L, 20000, 0},  // underflow gives 0
      {3, 40, 0x1.517168a4523fd042p+63L},
      // Lowest bit first with extended products, then the reciprocal:
      // highest bit first, or one exact power, would end differently
      // (...db188p-1, ...db18cp-1; ...ad808p-5, ...ad8c2p-5).
      {kLoanBase, -12, 0x1.c65fbeaebfadb184p-1L},
      {kLoanBase, -300, 0x1.9dfa805d982ad83cp-5L},
      {kLoanBase, 300, 0x1.3c9d8ecc8f6f190cp+4L},
      {kLoanBase, -65535, 0x1.2b63715c17ab00f6p-941L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.exponent);
    EXPECT_EQ(Power(c.base, c.exponent), c.expected);
  }
}

TEST(Power, NonWholeExponentsUseTheLogarithm) {
  const struct {
    Extended base, exponent, expected;
  } cases[] = {
      {2, 0.5L, std::sqrt(2.0L)},
      {10, -1.5L, 1 / std::sqrt(1000.0L)},
      {kLoanBase, -0.5L, 1 / std::sqrt(kLoanBase)},
      {1, 3e9L, 1},  // beyond the whole-exponent range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.exponent);
    const Extended result = Power(c.base, c.exponent);
    EXPECT_NEAR(static_cast<double>(result / c.expected), 1.0, 1e-17);
  }
  // 2^31 is no longer whole for Power: -1 then goes through ln.
  EXPECT_EQ(Power(-1, 2147483646), 1);
  EXPECT_THROW(Power(-1, 2147483648.0L), rtl::EInvalidOp);
}

TEST(Power, Failures) {
  // 1.01^1200000 overflows before its reciprocal is taken; 2^-16400 too,
  // although its value would be a denormal.
  EXPECT_THROW(Power(kLoanBase, -1200000), rtl::EOverflow);
  EXPECT_THROW(Power(2, -16400), rtl::EOverflow);
  EXPECT_THROW(Power(2, 16384), rtl::EOverflow);
  EXPECT_THROW(Power(2, 2147483648.0L), rtl::EOverflow);
  EXPECT_THROW(Power(kInf, 2), rtl::EOverflow);
  // 1 / 0 at the end of a whole power: base 0, or products that
  // underflow to 0; and ln 0.
  EXPECT_THROW(Power(0, -1), rtl::EZeroDivide);
  EXPECT_THROW(Power(0x1p-10000L, -2), rtl::EZeroDivide);
  EXPECT_THROW(Power(0.5L, -20000), rtl::EZeroDivide);
  EXPECT_THROW(Power(0, -0.5L), rtl::EZeroDivide);
  // A non-whole exponent goes through exp, which overflows instead.
  EXPECT_THROW(Power(0.5L, -20000.5L), rtl::EOverflow);
  // ln of a negative base, and operations without a defined result.
  EXPECT_THROW(Power(-2, 0.5L), rtl::EInvalidOp);
  EXPECT_THROW(Power(-8, 1.0L / 3), rtl::EInvalidOp);
  EXPECT_THROW(Power(kNaN, 0), rtl::EInvalidOp);
  EXPECT_THROW(Power(2, kNaN), rtl::EInvalidOp);
  EXPECT_THROW(Power(1, kInf), rtl::EInvalidOp);
}

}  // namespace
