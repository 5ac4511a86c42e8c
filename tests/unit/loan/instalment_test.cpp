// The instalment: rounding up to the cent in extended precision, the text of
// the amount, and every way the computation can fail.
#include "loan/instalment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "rtl/exceptions.h"

namespace {

struct Loan {
  std::int32_t principal;
  double rate;
  double term;
  std::int32_t periodsPerYear;
};

testing::Message Describe(const Loan& loan) {
  return testing::Message() << "P " << loan.principal << ", rate " << loan.rate << ", T "
                            << loan.term << ", m " << loan.periodsPerYear;
}

std::string Instalment(const Loan& loan) {
  return loan::CalcInstalment(loan.principal, loan.rate, loan.term, loan.periodsPerYear);
}

struct TextCase {
  Loan loan;
  const char* expected;
};

template <std::size_t N>
void ExpectTexts(const TextCase (&cases)[N]) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(Describe(c.loan));
    EXPECT_EQ(Instalment(c.loan), c.expected);
  }
}

// Expected texts come from the same steps carried out on exact rationals,
// rounded by hand to 53 or 64 significant bits after each one.
TEST(CalcInstalment, RoundsUpToTheNextCent) {
  constexpr TextCase kCases[] = {
      {{1000, 12, 1, 12}, "88.85"},  // A = 8884.878...
      {{10000, 5, 10, 1}, "1295.05"},
      {{200000, 6, 25, 12}, "1288.61"},
      {{1000, 10, 1, 365}, "2.88"},
      {{0, 12, 1, 12}, "0.00"},
      {{1002, 12, 1, 12}, "89.03"},    // a rest below 10 keeps its leading zero
      {{1000, 10, 1.5, 1}, "750.67"},  // a fractional number of periods
      // q is negligible and r, the double nearest 0.01, lies above 0.01:
      // A stays just above 1000 in extended (in double it would be 1000).
      {{1000, 12, 500, 12}, "10.01"},
  };
  ExpectTexts(kCases);
}

TEST(CalcInstalment, EveryFrequencyOfOneLoan) {
  constexpr TextCase kCases[] = {
      {{10000, 8, 5, 1}, "2504.57"}, {{10000, 8, 5, 2}, "1232.91"}, {{10000, 8, 5, 3}, "817.60"},
      {{10000, 8, 5, 4}, "611.57"},  {{10000, 8, 5, 6}, "406.63"},  {{10000, 8, 5, 12}, "202.77"},
      {{10000, 8, 5, 24}, "101.25"}, {{10000, 8, 5, 26}, "93.45"},  {{10000, 8, 5, 52}, "46.70"},
      {{10000, 8, 5, 365}, "6.65"},
  };
  ExpectTexts(kCases);
}

// A negative amount mirrors the positive one (its magnitude is rounded up);
// the sign is written once, in front of the whole amount.
TEST(CalcInstalment, NegativeAndWideAmountsAreWrittenExactly) {
  constexpr TextCase kCases[] = {
      {{-1000, 12, 1, 12}, "-88.85"},
      {{-10000, 12, 1, 12}, "-888.49"},
      {{-1, 12, 1, 12}, "-0.09"},
      {{std::numeric_limits<std::int32_t>::max(), 12, 1, 12}, "190801320.75"},
  };
  ExpectTexts(kCases);
}

enum class Failure { Overflow, ZeroDivide, InvalidOp };

struct FailureCase {
  Loan loan;
  Failure expected;
  const char* why;
};

void ExpectFailure(const FailureCase& c) {
  SCOPED_TRACE(Describe(c.loan) << " (" << c.why << ")");
  switch (c.expected) {
    case Failure::Overflow:
      EXPECT_THROW(Instalment(c.loan), rtl::EOverflow);
      break;
    case Failure::ZeroDivide:
      EXPECT_THROW(Instalment(c.loan), rtl::EZeroDivide);
      break;
    case Failure::InvalidOp:
      EXPECT_THROW(Instalment(c.loan), rtl::EInvalidOp);
      break;
  }
}

TEST(CalcInstalment, StepsWithoutAFiniteResultFail) {
  constexpr FailureCase kCases[] = {
      {{1000, 0, 1, 12}, Failure::InvalidOp, "0 / 0"},
      {{1000, 12, 0, 12}, Failure::ZeroDivide, "1 - q is 0"},
      {{1000, 0, 0, 12}, Failure::InvalidOp, "0 / 0"},
      {{1000, 12, 100000, 12}, Failure::Overflow, "1.01^1200000 before its reciprocal"},
      {{1000, -300, 0.5, 1}, Failure::InvalidOp, "ln of the base -2"},
      {{1000, -100, 1, 1}, Failure::ZeroDivide, "base 0, negative exponent"},
      {{1000, 12, 1e308, 365}, Failure::Overflow, "n beyond the double range"},
      {{2147483647, 1e10, 1, 1}, Failure::InvalidOp, "ceiling beyond 64 bits"},
      {{1686938446, 5467521389.84375, 4, 1}, Failure::InvalidOp, "exactly 2^63 cents"},
      // r = 6998427379 / 2^7 and P = -1686938446 make A exactly -2^63 cents,
      // whose magnitude has no signed 64-bit ceiling.
      {{-1686938446, 5467521389.84375, 4, 1}, Failure::InvalidOp, "exactly -2^63 cents"},
      {{1000, 12, 1, 0}, Failure::ZeroDivide, "no periods per year"},
      {{1000, 0, 1, 0}, Failure::InvalidOp, "0 / 0 periods per year"},
  };
  for (const FailureCase& c : kCases) ExpectFailure(c);
}

TEST(CalcInstalment, NonFiniteInputsFail) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const Loan& loan :
       {Loan{1000, kInf, 1, 12}, Loan{1000, 12, kInf, 12}, Loan{1000, -kInf, 1, 12},
        Loan{1000, kNaN, 1, 12}, Loan{1000, 12, kNaN, 12}}) {
    SCOPED_TRACE(Describe(loan));
    EXPECT_THROW(Instalment(loan), rtl::EMathError);
  }
}

}  // namespace
