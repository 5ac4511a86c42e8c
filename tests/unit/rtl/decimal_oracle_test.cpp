// Decimal reading and the digits of the result text against the C
// library's long double conversions (correctly rounded in glibc and
// mingw-w64), where long double is the x87 type. The reading texts favour
// the hard cases: exact midpoints between neighbouring extended values,
// and texts a hair above or below one.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "extended_operands.h"
#include "rtl/decimal_digits.h"
#include "rtl/number_text.h"
#include "rtl/x87_encoding.h"
#include "x87_oracle.h"

#if KELVO_HAVE_X87

namespace {

using rtl::Extended;

constexpr rtl::FormatSettings kPoint{'.'};

// The decimal digits of (2 * significand + 1) * 5^k: with the point k places
// from the right, the midpoint (2 * significand + 1) / 2^k between
// significand and significand + 1 times 2^(1 - k).
std::string MidpointDigits(std::uint64_t significand, int k) {
  std::string digits;  // least significant first
  for (rtl::Uint128 value = rtl::Uint128{significand} * 2 + 1; value != 0; value /= 10) {
    digits += static_cast<char>('0' + static_cast<int>(value % 10));
  }
  for (int i = 0; i < k; ++i) {
    int carry = 0;
    for (char& digit : digits) {
      const int product = (digit - '0') * 5 + carry;
      digit = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    for (; carry != 0; carry /= 10) digits += static_cast<char>('0' + carry % 10);
  }
  return {digits.rbegin(), digits.rend()};
}

// A midpoint between two neighbouring extended values (k + 1 fraction bits),
// written out exactly, then perhaps nudged by a digit far down or cut short.
std::string NearMidpoint(extended_test::OperandGenerator& generator) {
  const std::uint64_t significand = generator.Next() | Extended::kIntegerBit;
  const int k = 66 + static_cast<int>(generator.Below(80));  // values from 2^-81 to 2^-1
  const std::string digits = MidpointDigits(significand, k);
  std::string text = "0." + std::string(static_cast<std::size_t>(k) - digits.size(), '0') + digits;
  switch (generator.Below(3)) {
    case 0:
      return text;
    case 1:
      return text + "000000000000000000000001";
    default:
      return text.substr(0, text.size() - 1 - generator.Below(3));
  }
}

std::string RandomDigits(extended_test::OperandGenerator& generator) {
  std::string text;
  for (unsigned i = 0, count = 1 + generator.Below(40); i < count; ++i) {
    text += static_cast<char>('0' + generator.Below(10));
  }
  const int exponent = static_cast<int>(generator.Below(9900)) - 4960;
  return text + "e" + std::to_string(exponent);
}

TEST(DecimalOracle, ReadsAsTheCLibraryDoes) {
  extended_test::OperandGenerator generator(0xdecu);
  for (int i = 0; i < 20'000; ++i) {
    const std::string text = generator.Coin() ? NearMidpoint(generator) : RandomDigits(generator);
    const Extended expected = x87::FromHardware(std::strtold(text.c_str(), nullptr));
    const rtl::ScanResult result = rtl::ScanFloat(text, kPoint);
    if (rtl::IsInf(expected)) {
      ASSERT_EQ(result.error, rtl::ScanError::OutOfRange) << text;
    } else {
      ASSERT_EQ(result.error, rtl::ScanError::None) << text;
      ASSERT_TRUE(rtl::SameBits(result.value, expected))
          << text << ": " << result.value << ", the C library gives " << expected;
    }
  }
}

// 18 digits, as the result text expands them before cutting to 15.
void ExpectDigitsOf(Extended magnitude) {
  char expected[64];
  const auto end = std::to_chars(expected, expected + sizeof expected, x87::ToHardware(magnitude),
                                 std::chars_format::scientific, 17)
                       .ptr;
  const rtl::DecimalDigits digits = rtl::RoundToDecimalDigits(magnitude, 18);
  char actual[64];
  const std::string digitText = std::to_string(digits.digits);
  std::snprintf(actual, sizeof actual, "%c.%se%+03d", digitText[0], digitText.c_str() + 1,
                digits.scale - 1);
  ASSERT_EQ(std::string(actual), std::string(expected, end)) << magnitude;
}

TEST(DecimalOracle, WritesTheDigitsTheCLibraryWrites) {
  extended_test::OperandGenerator generator(0x0d1u);
  for (int i = 0; i < 5'000; ++i) {
    // The result text sorts out odd encodings first (Canonicalize); the C
    // library reads a pseudo-denormal at another scale.
    const Extended value = rtl::Abs(generator.Any());
    const bool canonical = rtl::SameBits(rtl::Canonicalize(value), value);
    if (canonical && rtl::IsFinite(value) && !rtl::IsZero(value)) ExpectDigitsOf(value);
  }
  for (int i = 0; i < 30'000; ++i) {
    // Results as the calculators show them, and 19-digit whole numbers
    // ending in 5: exact ties at the 18th digit.
    ExpectDigitsOf(Extended{rtl::BitCast<double>(0x3c00000000000000u + generator.Next() % 0x0800000000000000u)});
    const std::uint64_t tie = 1'000'000'000'000'000'000u + generator.Next() % 8'000'000'000'000'000'000u;
    ExpectDigitsOf(Extended{tie - tie % 10 + 5});
  }
}

}  // namespace

#endif
