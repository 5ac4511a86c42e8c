// The conversion core: every direction's factor and sense against exact
// rational arithmetic, and the text-level operation behind the buttons.
#include "metric/conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "rtl/exceptions.h"

namespace {

// Checks the conversion core at two levels: ConvertValue on doubles, where results must match to
// the last bit, and ConvertText, which reads a number, converts it and writes the result as text.
// A direction from 0 to 23 picks the conversion, and an even number and the odd one after it are
// inverses, such as 0 for in to mm and 1 for mm to in. Failures are told apart by exception type:
// out_of_range for the direction, EConvertError for unreadable text, EOverflow for a value no
// double can hold.
struct ValueCase {
  int direction;
  double x;
  double expected;
};

// Expected values: the exact product or quotient with the factor's nearest
// 64-bit-significand value, rounded to 64 bits and then again to 53 (and
// the temperature formulas rounded to 64 bits after each step). The second
// row of each direction is an x for which the same steps in plain double
// arithmetic give another result; a third row, where present, is an x for
// which the double rounding differs from rounding the exact value once.
// clang-format off
constexpr ValueCase kValueCases[] = {
    {0, 1, 0x1.9666666666666p+4}, {0, 3, 0x1.30ccccccccccdp+6},
    {1, 1, 0x1.42850a142850ap-5}, {1, 3, 0x1.e3c78f1e3c78fp-4},
    {2, 1, 0x1.d42c3c9eecbfbp-1}, {2, 29, 0x1.a84816f0068dcp+4},
    {3, 1, 0x1.17f70a86d4c60p+0}, {3, 229, 0x1.f4dff8d538aa3p+7},
    {4, 1, 0x1.9bfdb4cc25072p+0}, {4, 71, 0x1.c90d74927913fp+6},
    {5, 1, 0x1.3e24913d12e9ep-1}, {5, 21, 0x1.a18ffea028d2fp+3}, {5, 5827, 0x1.c497a55e12582p+11},
    {6, 1, 0x1.9e932c9119e93p-2}, {6, 7, 0x1.6ac0c6fef6ac1p+1},
    {7, 1, 0x1.3c28f5c28f5c3p+1}, {7, 5, 0x1.8b33333333333p+3},
    {8, 1, 0x1.c597a56de3327p+4}, {8, 9, 0x1.fe4a9a1b9f98bp+7}, {8, 10547, 0x1.23fe9ad2391d6p+18},
    {9, 1, 0x1.20f6dc34899e7p-5}, {9, 19, 0x1.5725257e636c3p-1}, {9, 2435, 0x1.57918210f71fcp+6},
    {10, 1, 0x1.d07a84ab75e51p-2}, {10, 3, 0x1.5c5be380986bcp+0}, {10, 6105, 0x1.5a25ce2ee7742p+11},
    {11, 1, 0x1.1a3112f66e5ecp+1}, {11, 7, 0x1.edd5e12f4125ep+3}, {11, 1665, 0x1.cad64b1530f5ap+11},
    {12, 1, 0x1.966b26bf8769fp+2}, {12, 5, 0x1.fc05f06f69446p+4}, {12, 3641, 0x1.69459fa1a0cf2p+14},
    {13, 1, 0x1.428144d3b5c20p-3}, {13, 3, 0x1.e3c1e73d90a30p-2}, {13, 26625, 0x1.060b8cee8d550p+12},
    {14, 1, 0x1.22f32378ab0c9p+2}, {14, 3, 0x1.b46cb5350092dp+3}, {14, 13317, 0x1.d8f88fa1a0cf2p+15},
    {15, 1, 0x1.c27f3cbc8ff1fp-3}, {15, 93, 0x1.475072210095cp+4},
    {16, 1, 0x1.e4d92fb19e732p+1}, {16, 3, 0x1.6ba2e3c536d65p+3}, {16, 13539, 0x1.90a829157abb8p+15},
    {17, 1, 0x1.0e5607c7f5094p-2}, {17, 5, 0x1.51eb89b9f24bap+0}, {17, 6855, 0x1.c46e1aa5b526cp+10},
    {18, 1, -0x1.138e38e38e38ep+4}, {18, 4.6, -0x1.e71c71c71c71dp+3},
    {19, 1, 0x1.0e66666666666p+5}, {19, 5.7, 0x1.52147ae147ae1p+5},
    {20, 1, 0x1.74d999999999ap+9}, {20, 3, 0x1.17a3333333333p+11},
    {21, 1, 0x1.5f8a741ac70bep-10}, {21, 2383, 0x1.990b39d8a85aep+1},
    {22, 1, 0x1.0bd70a3d70a3dp+2}, {22, 5, 0x1.4eccccccccccdp+4},
    {23, 1, 0x1.e95de5b250224p-3},
};
// clang-format on

TEST(ConvertValue, EachDirectionUsesItsFactorInExtendedPrecision) {
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", x = " << c.x);
    // Exact equality is intended: a result one unit off in its last place is what these rows look
    // for, and a tolerance would hide it.
    EXPECT_EQ(metric::ConvertValue(c.direction, c.x), c.expected);
  }
}

TEST(ConvertValue, ResultBeyondTheDoubleRangeOverflows) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // Direction 0 multiplies by 25.4, so the largest double, about 1.8E308, has no finite double as
  // its result; an infinity returned quietly would fail here.
  EXPECT_THROW(metric::ConvertValue(0, kMax), rtl::EOverflow);
  EXPECT_THROW(metric::ConvertValue(3, -kMax), rtl::EOverflow);  // divides by 0.9144
  EXPECT_THROW(metric::ConvertValue(19, kMax), rtl::EOverflow);  // x * 9 / 5 + 32
  EXPECT_NO_THROW(metric::ConvertValue(1, kMax));                // shrinking is fine
}

TEST(ConvertValue, DirectionOutsideTheTableIsRefused) {
  // The values lie just below the table, just past its end, and at the top of an unsigned byte.
  for (const int direction : {-1, metric::kDirectionCount, 255}) {
    SCOPED_TRACE(direction);
    EXPECT_THROW(metric::ConvertValue(direction, 1), std::out_of_range);
    EXPECT_THROW(metric::DirectionCaption(direction), std::out_of_range);
  }
  // The text "1" is a valid number, so the refusal can come only from the direction, one past the
  // last, 23.
  EXPECT_THROW(metric::ConvertText("1", 24, rtl::FormatSettings{}), std::out_of_range);
}

TEST(DirectionCaption, MatchesTheButtons) {
  // Sizing the array by kDirectionCount makes a surplus caption a compile error. The position in
  // the list is the direction number, so moving an entry ties its caption to another conversion.
  constexpr std::array<const char*, metric::kDirectionCount> kCaptions = {
      "in to mm",    "mm to in",    "yd to m",     "m to yd",           "mile to km",
      "km to mile",  "acre to ha",  "ha to acre",  "oz to g",           "g to oz",
      "lb to kg",    "kg to lb",    "stone to kg", "kg to stone",       "UK gal to l",
      "l to UK gal", "US gal to l", "l to US gal", "Farenheit to Cels", "Cels to Farenheit",
      "Hp to W",     "W to HP",     "cal to J",    "J to cal"};
  for (int direction = 0; direction < metric::kDirectionCount; ++direction) {
    SCOPED_TRACE(direction);
    EXPECT_EQ(metric::DirectionCaption(direction), kCaptions[direction]);
  }
}

class ConvertTextTest : public testing::Test {
 protected:
  const rtl::FormatSettings m_point{'.'};
  const rtl::FormatSettings m_comma{','};
};

struct TextCase {
  const char* text;
  std::uint8_t direction;
  const char* expected;
};

// Blank text is converted as 0 and not refused, so the result need not be 0: direction 18 gives (0
// - 32) * 5 / 9, written with 15 significant digits as -17.7777777777778. A lone separator and an
// exponent letter without digits are read too: "+1e" is 1, which direction 20 turns into 745.7. A
// negative zero is written without its sign.
TEST_F(ConvertTextTest, WritesTheResultAsTheFieldShowsIt) {
  constexpr TextCase kCases[] = {
      {"", 0, "0"},
      {"   ", 7, "0"},
      {"", 18, "-17.7777777777778"},
      {" ", 19, "32"},
      {"\t\t", 0, "0"},  // blank after trimming, so it counts as 0
      {"\t", 18, "-17.7777777777778"},
      {"12", 0, "304.8"},
      {"304.8", 1, "12"},
      {"1", 1, "0.0393700787401575"},
      {"100", 19, "212"},
      {"212", 18, "100"},
      {"-40", 18, "-40"},
      {"1", 4, "1.60934"},
      {"  12  ", 0, "304.8"},
      {".", 0, "0"},
      {"-.", 22, "0"},
      {"-0", 0, "0"},
      {"1E-400", 0, "0"},  // within extended, stored as double 0
      {"+1e", 20, "745.7"},
  };
  for (const TextCase& c : kCases) {
    // The direction is widened to int because a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message() << "'" << c.text << "', direction " << int{c.direction});
    EXPECT_EQ(metric::ConvertText(c.text, c.direction, m_point), c.expected);
  }
}

struct FailingText {
  const char* text;
  std::uint8_t direction;
};

TEST_F(ConvertTextTest, ResultsChainBackToTheInput) {
  // The text written by one call is the input of the inverse direction: 12 becomes 304.8 and then
  // 12 again.
  EXPECT_EQ(metric::ConvertText(metric::ConvertText("12", 0, m_point), 1, m_point), "12");
  EXPECT_EQ(metric::ConvertText(metric::ConvertText("100", 19, m_point), 18, m_point), "100");
}

// Tabs alone count as a blank field, but a tab beside digits makes the text unreadable, while
// spaces around "  12  " are accepted. Size matters as well: 1E4933 lies beyond even the extended
// range, which ends near 1.19E4932, so it fails as text and not as an overflow.
TEST_F(ConvertTextTest, TextThatIsNotANumberRaisesConvertError) {
  constexpr FailingText kCases[] = {
      {"abc", 0}, {"1,5", 0},    {"12\t", 0},   {"\t12", 0}, {"12a", 3},
      {"1 2", 0}, {"1E4933", 1}, {"1E5000", 1}, {"--1", 0},
  };
  for (const FailingText& c : kCases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    EXPECT_THROW(metric::ConvertText(c.text, c.direction, m_point), rtl::EConvertError);
  }
}

// These numbers can be read as extended, so what fails is fitting the number or its result into a
// double. 1.7E308 is itself a valid double, but divided by 0.9144 it becomes about 1.86E308, above
// the limit of about 1.80E308.
TEST_F(ConvertTextTest, NumberOrResultBeyondTheDoubleRangeOverflows) {
  constexpr FailingText kCases[] = {
      {"1E400", 0},
      {"-1E400", 18},
      {"1E309", 1},  // the quotient would fit; the number itself does not
      {"1.7E308", 0},
      {"1.7E308", 3},
      {"1.7976931348623157E308", 19},
  };
  for (const FailingText& c : kCases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "', direction " << int{c.direction});
    EXPECT_THROW(metric::ConvertText(c.text, c.direction, m_point), rtl::EOverflow);
  }
}

TEST_F(ConvertTextTest, UsesTheGivenDecimalSeparatorBothWays) {
  // 1.5 * 25.4 is 38.1, read and written with the comma. The separator is exclusive: once the
  // comma is set, a point makes the text unreadable.
  EXPECT_EQ(metric::ConvertText("1,5", 0, m_comma), "38,1");
  EXPECT_EQ(metric::ConvertText(",", 0, m_comma), "0");
  EXPECT_THROW(metric::ConvertText("1.5", 0, m_comma), rtl::EConvertError);
}

}  // namespace
