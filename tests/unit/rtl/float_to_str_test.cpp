// The 15-digit result text. Each expected text was worked out by hand or
// with exact rational arithmetic from the value's full decimal expansion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "rtl/number_text.h"
#include "rtl/x87_encoding.h"

namespace {

using rtl::Extended;
using rtl::FloatToStr;
using rtl::FormatSettings;

constexpr FormatSettings kPoint{'.'};
constexpr FormatSettings kComma{','};

struct TextCase {
  Extended value;
  const char* expected;
};

void ExpectTexts(const TextCase* begin, const TextCase* end, FormatSettings settings = kPoint) {
  for (const TextCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->expected);
    EXPECT_EQ(FloatToStr(c->value, settings), c->expected);
  }
}

// Doubles as the calculators store them, the examples they must show.
TEST(FloatToStr, CalculatorResults) {
  const TextCase cases[] = {
      {0x1.30ccccccccccdp+8, "304.8"},
      {0x1.42850a142850ap-5, "0.0393700787401575"},  // 1 / 25.4 stored to double
      {-0x1.1c71c71c71c72p+4, "-17.7777777777778"},  // (0 - 32) * 5 / 9 stored to double
      {0x1.a36e2eb1c432dp-14, "0.0001"},
      {0x1.4f8b588e368f1p-17, "1E-5"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {12, "12"},
      {212, "212"},
      {1.60934, "1.60934"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Fixed notation exactly for 0.d1d2... x 10^k with -3 <= k <= 15.
TEST(FloatToStr, NotationFollowsTheDecimalExponent) {
  const TextCase cases[] = {
      {0.001, "0.001"},                           // k = -2
      {0x1.01f31f46ed246p-13, "0.000123"},        // k = -3
      {0x1.9cb8320b1507p-17, "1.23E-5"},          // k = -4
      {999999999999999, "999999999999999"},       // k = 15
      {1.5e14, "150000000000000"},                // k = 15, padded with zeros
      {1234567890123456, "1.23456789012346E15"},  // k = 16
      {-0x1.ddd4baa009303p+997, "-2.5E300"},
      {0x1.421f5f40d8376p-23, "1.5E-7"},
      {1e100, "1E100"},
      {0x1.fffffffffffffffep+16383L, "1.18973149535723E4932"},  // largest extended
      {0x1p-16382L, "3.36210314311209E-4932"},                  // smallest normal
      {0x1p-16445L, "3.64519953188247E-4951"},                  // smallest denormal
      {-0.5, "-0.5"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// The cut to 15 digits rounds the 18-digit expansion half up on the 16th
// digit, carrying into a new leading digit where needed.
TEST(FloatToStr, FifteenDigitRounding) {
  const TextCase cases[] = {
      // 274 / 25.4 stored to double is 10.787401574803149983...: rounding
      // that straight to 15 digits would end in 1, but its 18 digits are
      // 10.7874015748031500, whose 16th digit 5 rounds up.
      {0x1.593264c993265p+3, "10.7874015748032"},
      // Exactly ...0.5 after 15 digits: half up, not half even.
      {100000000000000.5, "100000000000001"},
      // Carries through every digit, into a new decade and a new notation.
      {999999999999999.5, "1E15"},
      {0x1.fffffffffffffe9p-1L, "1"},        // 0.99999999999999999003...
      {0x1.a36e2eb1c432c47p-14L, "0.0001"},  // 0.000099999999999999994998...
      {0x1.5555555555555556p-2L, "0.333333333333333"},
      {0x1.999999999999999ap-4L, "0.1"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FloatToStr, ZeroAndSpecialValues) {
  const TextCase cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {std::numeric_limits<Extended>::infinity(), "INF"},
      {-std::numeric_limits<Extended>::infinity(), "-INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FloatToStr, WritesTheGivenSeparator) {
  const TextCase cases[] = {
      {0x1.30ccccccccccdp+8, "304,8"},
      {0x1.a36e2eb1c432dp-14, "0,0001"},
      {-0x1.421f5f40d8376p-23, "-1,5E-7"},
      {123456789012345, "123456789012345"},
  };
  ExpectTexts(std::begin(cases), std::end(cases), kComma);
}

// x87 encodings built bit by bit: significand with its explicit integer
// bit, then sign and biased exponent.
Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  Extended value = 0;
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

TEST(FloatToStr, InvalidEncodingsAreNaNAndPseudoDenormalsTheirValue) {
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  const struct {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    const char* expected;
  } cases[] = {
      {0x3FFF, 0, "NAN"},                               // unnormal, exponent of 1
      {0x3FFF, 1, "NAN"},                               // unnormal
      {0x7FFF, 0, "NAN"},                               // pseudo-infinity
      {0xFFFF, 5, "NAN"},                               // pseudo-NaN
      {0x0000, kIntegerBit, "3.36210314311209E-4932"},  // pseudo-denormal = 2^-16382
      {0x8000, kIntegerBit | 1, "-3.36210314311209E-4932"},
      {0x0000, 1, "3.64519953188247E-4951"},  // an ordinary denormal
      {0x3FFF, kIntegerBit, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToStr(FromBits(c.signAndExponent, c.significand), kPoint), c.expected);
  }
}

TEST(Canonicalize, RebuildsPseudoDenormalsAsNormals) {
  const Extended value = rtl::Canonicalize(FromBits(0x8000, (std::uint64_t{3} << 62)));
  EXPECT_EQ(value, -0x1.8p-16382L);
  EXPECT_TRUE(std::isnan(rtl::Canonicalize(FromBits(0x4000, 12345))));
  EXPECT_EQ(rtl::Canonicalize(-2.5L), -2.5L);
}

}  // namespace
