// Number reading: the grammar, the errors, and correct rounding of the value
// to extended (expected values worked out with exact rational arithmetic).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/number_text.h"

namespace {

using rtl::Extended;
using rtl::FormatSettings;
using rtl::ScanError;
using rtl::ScanFloat;

// Tables of text and expected outcome drive ScanFloat through two helpers: ExpectReads wants no
// error, the value and its zero sign, while ExpectRefused wants one particular error. Rows use the
// point as separator unless they name kComma. The groups go from the grammar through the exponent
// limit and the range edges to rounding and very long texts. The closing tests call StrToFloat,
// which reports a refused text by throwing, and check the wording of its message.
constexpr FormatSettings kPoint{'.'};
constexpr FormatSettings kComma{','};

struct ValueCase {
  // An owning string, because some rows are put together at run time from runs of thousands of
  // digits.
  std::string text;
  Extended expected;
  FormatSettings settings = kPoint;
};

struct ErrorCase {
  // Holds a length of its own, so a row can carry a NUL character inside the text.
  std::string text;
  ScanError expected;
  FormatSettings settings = kPoint;
};

// Equal as values and in the sign of zero.
void ExpectReads(const ValueCase& c) {
  // The cut to 80 characters keeps a failure readable for rows of up to 64 KiB; a shorter text,
  // even an empty one, is shown whole.
  SCOPED_TRACE("text \"" + c.text.substr(0, 80) + "\" separator '" + c.settings.DecimalSeparator +
               "'");
  const auto result = ScanFloat(c.text, c.settings);
  // A failed ASSERT leaves only this helper: the value is not compared after an error, but the
  // caller's loop still runs the remaining rows.
  ASSERT_EQ(result.error, ScanError::None);
  EXPECT_EQ(result.value, c.expected);
  // -0.0 and 0 compare equal, so only the sign bit tells "-." from ".".
  EXPECT_EQ(std::signbit(result.value), std::signbit(c.expected));
}

void ExpectRefused(const ErrorCase& c) {
  SCOPED_TRACE("text \"" + c.text.substr(0, 80) + "\" separator '" + c.settings.DecimalSeparator +
               "'");
  EXPECT_EQ(ScanFloat(c.text, c.settings).error, c.expected);
}

TEST(ScanFloatGrammar, AcceptsEveryShapeTheRulesAllow) {
  // Digits may be absent before the separator, after it, or on both sides, so a lone "." reads as
  // 0. An exponent mark without digits counts as exponent 0: "1E-" is 1.
  const ValueCase cases[] = {
      {"0", 0},
      {"12", 12},
      {"   12", 12},
      {"12   ", 12},
      {"  +12  ", 12},
      {"-12", -12},
      {"00012.500", 12.5L},
      {".5", 0.5L},
      {"5.", 5},
      {".", 0},
      {"-.", -0.0L},
      {"+.", 0},
      {"-0", -0.0L},
      {"1E", 1},
      {"1e+", 1},
      {"1E-", 1},
      {"1.5E2", 150},
      {"-.5e1", -5},
      {".E5", 0},
      {"1E0000000000000000000000000000002", 100},
      {"1,5", 1.5L, kComma},
      {",5E3", 500, kComma},
      {"-,", -0.0L, kComma},
  };
  for (const auto& c : cases) {
    ExpectReads(c);
  }
}

TEST(ScanFloatGrammar, RefusesAnythingElse) {
  // "E5" has neither digit nor separator before the mark and is refused, while ".E5" above reads
  // as 0. Blanks are allowed only around the whole number, so "- 1" and "1E 5" fail. The NUL row
  // needs its explicit length 2: without it the string would end at "1", a valid number.
  const ErrorCase cases[] = {
      {"", ScanError::Syntax},
      {"   ", ScanError::Syntax},
      {"+", ScanError::Syntax},
      {"-", ScanError::Syntax},
      {"E5", ScanError::Syntax},
      {"e", ScanError::Syntax},
      {"+-1", ScanError::Syntax},
      {"--1", ScanError::Syntax},
      {"- 1", ScanError::Syntax},
      {"\t1", ScanError::Syntax},  // only the blank counts as space
      {"1\t", ScanError::Syntax},
      {"1\n", ScanError::Syntax},
      {"1 2", ScanError::Syntax},
      {"1.5.2", ScanError::Syntax},
      {"1,5", ScanError::Syntax},    // the comma is not the separator here
      {"1,000", ScanError::Syntax},  // nor a thousands separator
      {"1 000", ScanError::Syntax},
      {"1.5", ScanError::Syntax, kComma},
      {"1,000.5", ScanError::Syntax, kComma},
      {"1 E5", ScanError::Syntax},
      {"1E 5", ScanError::Syntax},
      {"1E+-5", ScanError::Syntax},
      {"1E5.5", ScanError::Syntax},
      {"1E5E5", ScanError::Syntax},
      {"0x10", ScanError::Syntax},
      {"INF", ScanError::Syntax},
      {"NAN", ScanError::Syntax},
      {"12a", ScanError::Syntax},
      {std::string("1\0", 2), ScanError::Syntax},
      {"\xef\xbc\x91", ScanError::Syntax},  // a full-width digit one
      {"1E5000x", ScanError::Syntax},       // the grammar is checked first
  };
  for (const auto& c : cases) {
    ExpectRefused(c);
  }
}

// The written exponent is refused from 5000 on whatever the digits say;
// a negative one has no limit, and no exponent length overflows anything.
TEST(ScanFloatExponent, OnlyTheWrittenExponentIsLimited) {
  // "0E5000" is refused although its value would be 0, and "0.001E5000" gets the exponent error
  // although it amounts to 10^4997. "1E4999" passes the exponent limit and fails only because its
  // value is too large.
  const ErrorCase refused[] = {
      {"1E5000", ScanError::ExponentTooLarge},
      {"1E+05000", ScanError::ExponentTooLarge},
      {"0.001E5000", ScanError::ExponentTooLarge},
      {"0E5000", ScanError::ExponentTooLarge},
      {"1E99999999999999999999999999999999", ScanError::ExponentTooLarge},
      {"1E4999", ScanError::OutOfRange},
  };
  for (const auto& c : refused) {
    ExpectRefused(c);
  }
  // The range is judged on digits and exponent together. 4000 zeros after the point and then a 1
  // make 10^-4001, so E4000 gives 0.1 and E4999 gives 10^998.
  const ValueCase read[] = {
      {"0E4999", 0},
      {"0.0001E4936", 0x1.ae596552b8fded9ap+16383L},  // 10^4932
      {"1E-5000", 0},
      {"-1E-5000", -0.0L},
      {"1E-99999999999999999999999999999999", 0},
      {"1" + std::string(6000, '0') + "E-6000", 1},
      {"0." + std::string(4000, '0') + "1E4000", 0x1.999999999999999ap-4L},
      {"0." + std::string(4000, '0') + "1E4999", 0x1.37bf9c211b303858p+3315L},  // 10^998
  };
  for (const auto& c : read) {
    ExpectReads(c);
  }
}

// The largest extended is 0x1.fffffffffffffffep+16383 = 1.18973149535723176502...E4932;
// the midpoint above it, 1.18973149535723176505351...E4932, rounds to
// infinity. The smallest denormal is 2^-16445 = 3.6451995318824746...E-4951;
// half of it, 1.82259976594123730126420296680971...E-4951, rounds to 0.
TEST(ScanFloatRange, EdgesOfTheExtendedRange) {
  // Underflow is not an error: what rounds to nothing reads as a zero that keeps its sign. Between
  // denormals the step is 2^-16445, so 1E-4950, about 2.74 steps, becomes 3 steps, or
  // 0x1.8p-16444.
  const ValueCase read[] = {
      {"1E4932", 0x1.ae596552b8fded9ap+16383L},
      {"1.18973149535723176502E4932", 0x1.fffffffffffffffep+16383L},
      {"1.189731495357231765053511E4932", 0x1.fffffffffffffffep+16383L},
      {"-1.189731495357231765053511E4932", -0x1.fffffffffffffffep+16383L},
      {"3.6E-4951", 0x1p-16445L},
      {"1.9E-4951", 0x1p-16445L},
      {"1.8225997659412373012642029668098E-4951", 0x1p-16445L},
      {"1.8225997659412373012642029668097E-4951", 0},
      {"-1.8E-4951", -0.0L},
      {"1E-4950", 0x1.8p-16444L},
      {"1E-4940", 0x1.98c9e3988p-16411L},
      {"1E-4931", 0x1.7cb6cdd979c16f62p-16381L},
  };
  for (const auto& c : read) {
    ExpectReads(c);
  }
  // The row ending in 3512 differs from the largest accepted text only in its last digit; the two
  // enclose the midpoint. The 5000 nines have no written exponent, so they fail by value.
  const ErrorCase refused[] = {
      {"1E4933", ScanError::OutOfRange},
      {"-1E4933", ScanError::OutOfRange},
      {"1.2E4932", ScanError::OutOfRange},
      {"1.189731495357231765053512E4932", ScanError::OutOfRange},
      {std::string(5000, '9'), ScanError::OutOfRange},
  };
  for (const auto& c : refused) {
    ExpectRefused(c);
  }
}

// 1 + 2^-64 and 1 + 3 * 2^-64 lie exactly halfway between neighbours:
// ties go to the even significand.
constexpr const char* kOnePlusHalfUlp =
    "1.0000000000000000000542101086242752217003726400434970855712890625";
// The neighbours are 1 + 2^-63, which is odd, and 1 + 2^-62, which is even, so this tie goes up
// while the one above goes down to 1.
constexpr const char* kOnePlusThreeHalfUlps =
    "1.0000000000000000001626303258728256651011179201304912567138671875";

TEST(ScanFloatRounding, NearestWithTiesToEven) {
  // Above 2^64 the step is 2: 2^64 + 1 ties down to 2^64, and 2^64 + 3 ties up to 2^64 + 4. An
  // added final 1 breaks a tie upwards, and cutting digits off puts the text below the midpoint.
  const ValueCase read[] = {
      {"0.1", 0x1.999999999999999ap-4L},
      {"1.5E-2", 0x1.eb851eb851eb851ep-7L},
      {"1.2E-5", 0x1.92a737110e453d2p-17L},
      {kOnePlusHalfUlp, 1},
      {std::string(kOnePlusHalfUlp) + "1", 0x1.0000000000000002p+0L},
      {"-" + std::string(kOnePlusHalfUlp) + "1", -0x1.0000000000000002p+0L},
      {std::string(kOnePlusHalfUlp).substr(0, 40), 1},
      {kOnePlusThreeHalfUlps, 0x1.0000000000000004p+0L},
      {"18446744073709551617", 0x1p+64L},  // 2^64 + 1
      {"18446744073709551619", 0x1.0000000000000004p+64L},
      {"18446744073709551615", 0x1.fffffffffffffffep+63L},  // 2^64 - 1 fits exactly
  };
  for (const auto& c : read) {
    ExpectReads(c);
  }
}

// Digits far beyond any that can decide the rounding still count when they
// are not zero, and a 64 KiB text reads like a short one.
TEST(ScanFloatRounding, VeryLongDigitRuns) {
  const std::string zeros(20000, '0');
  // A reader that stops storing digits must still remember whether a later one was not zero, or
  // the 1 after 20000 zeros would be lost and the tie would go down to 1. In the integer spelling,
  // 64 + 20000 + 2 digits follow the first, hence E-20066.
  const ValueCase read[] = {
      {kOnePlusHalfUlp + zeros, 1},
      {kOnePlusHalfUlp + zeros + "1", 0x1.0000000000000002p+0L},
      {kOnePlusHalfUlp + zeros + "1" + zeros + "E0", 0x1.0000000000000002p+0L},
      // The same midpoint-plus-a-little spelt as one integer run.
      {"10000000000000000000542101086242752217003726400434970855712890625" + zeros + "01E-20066",
       0x1.0000000000000002p+0L},
      {"1" + zeros + "." + zeros + "1E-20000", 1},
      {"0." + std::string(65530, '3'), 0x1.5555555555555556p-2L},
      {"   " + std::string(65530, '0') + "7.0   ", 7},
  };
  for (const auto& c : read) {
    ExpectReads(c);
  }
}

TEST(StrToFloat, ReturnsTheValueOrThrowsEConvertError) {
  // The L suffix matters: 304.8 rounded to double first would differ from the extended value in
  // its low bits.
  EXPECT_EQ(rtl::StrToFloat(" 304.8 ", kPoint), 304.8L);
  EXPECT_EQ(rtl::StrToFloat("304,8", kComma), 304.8L);
  // Syntax, exponent and range errors all arrive as the same exception type.
  for (const char* text : {"abc", "1E5000", "1E4933", "\t1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(rtl::StrToFloat(text, kPoint), rtl::EConvertError);
  }
  try {
    rtl::StrToFloat("12a", kPoint);
    // Reached only if the call returns normally; without it a missing exception would let the test
    // pass.
    FAIL() << "no exception";
  } catch (const rtl::EConvertError& error) {
    EXPECT_EQ(error.Message(), "'12a' is not a valid floating point value");
  }
}

TEST(StrToFloat, QuotesOnlyTheStartOfAHugeText) {
  const std::string text(65536, 'x');
  try {
    rtl::StrToFloat(text, kPoint);
    FAIL() << "no exception";
  } catch (const rtl::EConvertError& error) {
    // Only the first 64 characters are quoted, with the dots inside the quotes, so the message
    // stays short whatever the input's size.
    EXPECT_EQ(error.Message(),
              "'" + std::string(64, 'x') + "...' is not a valid floating point value");
  }
}

}  // namespace
