// The software extended type against the hardware, bit for bit, where long
// double is the x87 80-bit type; everywhere against the recorded cases that
// the same comparison produced on x86. KELVO_ORACLE_OPERANDS sets how many
// operand pairs each hardware test draws (a longer check); with
// KELVO_RECORD_EXTENDED_CASES naming a file, the recorded-case table is
// written there afresh from the hardware.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "extended_operands.h"
#include "x87_oracle.h"

#if KELVO_HAVE_X87
#include "x87_precision.h"
#endif

namespace {

using extended_test::FromField;
using extended_test::Operation;
using rtl::Extended;

// Compares the software Extended with x87 results in two ways: by replaying a stored table on
// every platform, and by computing both sides live where long double is the x87 type.
// ExtendedOracleRecord joins the two, since it writes from the hardware the rows that the replay
// reads back through this struct. The letters in op and the use of the members must therefore
// agree between recorder and replay. The generators have fixed seeds, so a failing operand pair
// comes up again on the next run.
struct RecordedCase {
  char op;  // + - * /, 'd' to double, 'D' from double, 'I' from int64
  std::uint16_t aExponent;
  std::uint64_t aSignificand;
  std::uint16_t bExponent;
  std::uint64_t bSignificand;
  std::uint16_t resultExponent;
  std::uint64_t resultSignificand;
};

// The rows are compiled in, so a freshly recorded table counts only after a rebuild.
constexpr RecordedCase kRecordedCases[] = {
#include "extended_cases.inc"
};

TEST(ExtendedRecordedCases, MatchWhatTheX87Gave) {
  // An empty table would let the loop pass without checking anything. A full recording has 4 *
  // 1500 + 3 * 500 = 7500 rows.
  ASSERT_GT(std::size(kRecordedCases), 1000u);
  for (const RecordedCase& c : kRecordedCases) {
    // In 'D' and 'I' rows the raw double or integer sits in aSignificand, so a is no real operand
    // there and serves only the trace; those cases read the bits themselves.
    const Extended a = FromField(c.aExponent, c.aSignificand);
    const Extended b = FromField(c.bExponent, c.bSignificand);
    const Extended expected = FromField(c.resultExponent, c.resultSignificand);
    SCOPED_TRACE(testing::Message() << c.op << " " << a << " " << b);
    switch (c.op) {
      case 'd':
        // The expected double is kept as raw bits in resultSignificand. Comparing bits tells -0
        // from 0 and lets a NaN match itself.
        EXPECT_EQ(rtl::BitCast<std::uint64_t>(static_cast<double>(a)), c.resultSignificand);
        break;
      case 'D':
        EXPECT_TRUE(rtl::SameBits(Extended{rtl::BitCast<double>(c.aSignificand)}, expected));
        break;
      case 'I':
        // The integer was stored as unsigned, and the cast back restores its sign.
        EXPECT_TRUE(rtl::SameBits(Extended{static_cast<std::int64_t>(c.aSignificand)}, expected));
        break;
      // An arithmetic row stores the operator character, which is also the value of the Operation
      // enumerator, so a cast is enough.
      default:
        EXPECT_TRUE(x87::SameResult(
            extended_test::Apply(static_cast<Operation>(c.op), a, b), expected))
            << "expected " << expected;
    }
  }
}

// What the x87 gave for NaN operands where a simpler rule goes wrong: a
// quiet NaN beats a signaling one whatever their significands, equal
// significands are negative only when both are, a NaN subtracted keeps its
// sign, and an unnormal stored to double is the indefinite NaN.
TEST(ExtendedRecordedCases, NaNsAsTheX87MakesThem) {
  // In the third case both significands are 0xa000000000000000, signaling; the result gains the
  // quiet bit 0x4000000000000000, which gives 0xe000000000000000, and is positive because only one
  // operand is negative. In the fourth both are negative, and so is the result.
  const struct {
    char op;
    Extended a, b, expected;
  } cases[] = {
      {'+', FromField(0x7fff, 0xbfffffffffffffffu), FromField(0x7fff, 0xc000000000000001u),
       FromField(0x7fff, 0xc000000000000001u)},
      {'*', FromField(0xffff, 0xc000000000000001u), FromField(0x7fff, 0xc000000000000001u),
       FromField(0x7fff, 0xc000000000000001u)},
      {'/', FromField(0x7fff, 0xa000000000000000u), FromField(0xffff, 0xa000000000000000u),
       FromField(0x7fff, 0xe000000000000000u)},
      {'-', FromField(0xffff, 0xbfffffffffffffffu), FromField(0xffff, 0xbfffffffffffffffu),
       FromField(0xffff, 0xffffffffffffffffu)},
      {'-', Extended{1}, FromField(0x7fff, 0xc000000000000000u), FromField(0x7fff, 0xc000000000000000u)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.op << " " << c.b);
    EXPECT_TRUE(rtl::SameBits(extended_test::Apply(static_cast<Operation>(c.op), c.a, c.b), c.expected));
  }
  // 0x3fff is the exponent of 1, but the significand lacks its top bit, the integer bit, which
  // makes this the unnormal.
  EXPECT_EQ(rtl::BitCast<std::uint64_t>(static_cast<double>(FromField(0x3fff, 0x4000000000000000u))),
            0xfff8000000000000u);
}

#if KELVO_HAVE_X87
// Packs the sign into bit 15 above the 15-bit exponent, the form FromField takes apart when the
// table is replayed.
std::uint16_t SignExponent(Extended x) {
  return static_cast<std::uint16_t>((x.Negative() ? 0x8000u : 0u) | x.BiasedExponent());
}

// Without the variable the arithmetic test draws 1,000,000 pairs for each operation; the compare
// and convert tests run a quarter of that, 250,000 rounds.
long OperandCount() {
  const char* setting = std::getenv("KELVO_ORACLE_OPERANDS");
  return setting != nullptr ? std::atol(setting) : 1'000'000;
}

// Runs the same Apply switch with long double, so the two sides of a comparison differ only in the
// number type.
long double OnHardware(Operation op, long double a, long double b) {
  return extended_test::Apply(op, a, b);
}

class ExtendedOracle : public testing::TestWithParam<Operation> {
 protected:
  // The hardware at the precision the type imitates, whatever the thread
  // started with.
  void SetUp() override { x87::SetPrecision(x87::Precision::Extended); }
  // As a member it is constructed before SetUp changes the precision and destroyed after the test,
  // so it brackets the change.
  x87::PrecisionRestorer m_restorer;
};

TEST_P(ExtendedOracle, AgreesWithTheHardwareBitForBit) {
  const Operation op = GetParam();
  extended_test::OperandGenerator generator(0x5eed0000u + static_cast<unsigned>(op));
  long failures = 0;
  // Mismatches are counted and not fatal, so a run can show up to ten of them, then stops before a
  // broken operation floods the log.
  for (long i = 0, count = OperandCount(); i < count && failures < 10; ++i) {
    const auto [a, b] = generator.Pair(op);
    const Extended soft = extended_test::Apply(op, a, b);
    const Extended hard =
        x87::FromHardware(OnHardware(op, x87::ToHardware(a), x87::ToHardware(b)));
    if (!x87::SameResult(soft, hard)) {
      ++failures;
      ADD_FAILURE() << a << " " << static_cast<char>(op) << " " << b << ": " << soft
                    << ", the x87 gives " << hard;
    }
  }
}

// GoogleTest wants alphanumeric name suffixes, so the operator characters themselves cannot serve.
std::string OperationName(const testing::TestParamInfo<Operation>& info) {
  switch (info.param) {
    case Operation::Add:
      return "Add";
    case Operation::Subtract:
      return "Subtract";
    case Operation::Multiply:
      return "Multiply";
    case Operation::Divide:
      return "Divide";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedOracle,
                         testing::Values(Operation::Add, Operation::Subtract,
                                         Operation::Multiply, Operation::Divide),
                         OperationName);

TEST(ExtendedOracleCompare, OrdersAsTheHardware) {
  extended_test::OperandGenerator generator(0xc0u);
  for (long i = 0, count = OperandCount() / 4; i < count; ++i) {
    // Pairs drawn for subtraction include a value with itself and close neighbours; independent
    // draws would hardly ever be equal.
    const auto [a, b] = generator.Pair(Operation::Subtract);
    const long double x = x87::ToHardware(a);
    const long double y = x87::ToHardware(b);
    // A NaN is unordered, so all three relations must be false, and the comparison with x and y is
    // skipped.
    if (rtl::IsNaN(a) || rtl::IsNaN(b)) {
      // Refused encodings compare unordered on the x87 as well.
      ASSERT_FALSE(a == b || a < b || a > b) << a << " " << b;
      continue;
    }
    ASSERT_EQ(a < b, x < y) << a << " " << b;
    ASSERT_EQ(a == b, x == y) << a << " " << b;
    ASSERT_EQ(a > b, x > y) << a << " " << b;
  }
}

TEST(ExtendedOracleConvert, DoublesAndWholeNumbersAsTheHardware) {
  extended_test::OperandGenerator generator(0xd0u);
  for (long i = 0, count = OperandCount() / 4; i < count; ++i) {
    const Extended a = generator.Coin() ? generator.Any() : generator.DoubleTie();
    const double stored = static_cast<double>(x87::ToHardware(a));
    ASSERT_EQ(rtl::BitCast<std::uint64_t>(static_cast<double>(a)),
              rtl::BitCast<std::uint64_t>(stored))
        << a;
    // Any 64 bits make a double, so NaNs, infinities and denormals turn up here too.
    const double d = rtl::BitCast<double>(generator.Next());
    ASSERT_TRUE(x87::SameResult(Extended{d}, x87::FromHardware(d))) << d;
    // A shift by 1 to 63 leaves at most 63 bits, so the value is never negative and its length
    // varies widely. The sign is applied after the conversion below, so a 0 also checks -0.
    const auto whole = static_cast<std::int64_t>(generator.Next() >> (1 + generator.Below(63)));
    ASSERT_TRUE(rtl::SameBits(Extended{whole}, x87::FromHardware(static_cast<long double>(whole))));
    ASSERT_TRUE(rtl::SameBits(-Extended{whole}, x87::FromHardware(-static_cast<long double>(whole))));
  }
}

// Not a check: writes the table the recorded-case test replays elsewhere.
TEST(ExtendedOracleRecord, WritesTheCaseTableWhenAsked) {
  // Unless the variable is set, the test is skipped and nothing is written; mode "w" replaces an
  // existing file.
  const char* path = std::getenv("KELVO_RECORD_EXTENDED_CASES");
  if (path == nullptr) GTEST_SKIP() << "KELVO_RECORD_EXTENDED_CASES not set";
  std::FILE* out = std::fopen(path, "w");
  ASSERT_NE(out, nullptr);
  std::fprintf(out, "// Generated on x86 by ExtendedOracleRecord; the x87's results.\n");
  // Writes one initializer for RecordedCase, so the arguments must keep its member order. The
  // casts match the 64-bit values to %llx where std::uint64_t is another type.
  const auto row = [out](char op, std::uint16_t ae, std::uint64_t as, std::uint16_t be,
                         std::uint64_t bs, std::uint16_t re, std::uint64_t rs) {
    std::fprintf(out, "{'%c', 0x%04x, 0x%016llxu, 0x%04x, 0x%016llxu, 0x%04x, 0x%016llxu},\n", op,
                 ae, static_cast<unsigned long long>(as), be, static_cast<unsigned long long>(bs),
                 re, static_cast<unsigned long long>(rs));
  };
  for (const Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    extended_test::OperandGenerator generator(0x7ecu + static_cast<unsigned>(op));
    for (int i = 0; i < 1500; ++i) {
      const auto [a, b] = generator.Pair(op);
      const Extended r =
          x87::FromHardware(OnHardware(op, x87::ToHardware(a), x87::ToHardware(b)));
      row(static_cast<char>(op), SignExponent(a), a.Significand(), SignExponent(b),
          b.Significand(), SignExponent(r), r.Significand());
    }
  }
  extended_test::OperandGenerator generator(0x7edu);
  // Each round writes one row for each of the three conversions, with the members it does not use
  // set to 0.
  for (int i = 0; i < 500; ++i) {
    const Extended a = generator.Coin() ? generator.Any() : generator.DoubleTie();
    const double d = static_cast<double>(x87::ToHardware(a));
    row('d', SignExponent(a), a.Significand(), 0, 0, 0, rtl::BitCast<std::uint64_t>(d));
    const std::uint64_t bits = generator.Next();
    const Extended fromDouble = x87::FromHardware(rtl::BitCast<double>(bits));
    row('D', 0, bits, 0, 0, SignExponent(fromDouble), fromDouble.Significand());
    // Here the sign is applied before the conversion, so a zero stays +0. The row keeps the
    // integer's two's complement bits, which the replay casts back.
    const auto whole = static_cast<std::int64_t>(generator.Next() >> (1 + generator.Below(63))) *
                       (generator.Coin() ? -1 : 1);
    const Extended fromWhole = x87::FromHardware(static_cast<long double>(whole));
    row('I', 0, static_cast<std::uint64_t>(whole), 0, 0, SignExponent(fromWhole),
        fromWhole.Significand());
  }
  std::fclose(out);
}

#endif

}  // namespace
