// The card number check: only 13, 15 or 16 digits with a holding Luhn sum
// pass; every character other than a digit is dropped first.
#include "card/card_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CardCase {
  std::string text;
  bool expected;
};

void ExpectAll(const std::initializer_list<CardCase>& cases) {
  for (const CardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' (" << c.text.size() << " chars)");
    EXPECT_EQ(card::IsValidCardNumber(c.text), c.expected);
  }
}

TEST(IsValidCardNumber, KnownNumbers) {
  ExpectAll({
      {"4111111111111111", true},
      {"4111111111111112", false},
      {"4222222222222", true},    // 13 digits
      {"378282246310005", true},  // 15 digits
      {"378734493671000", true},
      {"5555555555554444", true},  // doubled digits above 9
      {"6011111111111117", true},
      {"4012888888881881", true},
      {"0000000000000000", true},
      {"30569309025904", false},  // its Luhn sum holds, but 14 digits never pass
  });
}

// Each row holds for the Luhn sum counted from the right; the odd lengths
// would fail if the doubled digits were counted from the left instead.
TEST(IsValidCardNumber, OnlyThirteenFifteenAndSixteenDigitsPass) {
  ExpectAll({
      {"799273987120", false},
      {"7992739871235", true},
      {"79927398712349", false},
      {"799273987123450", true},
      {"7992739871234561", true},
      {"79927398712345679", false},
      {"7992739871236", false},  // the same lengths with a wrong check digit
      {"799273987123451", false},
      {"7992739871234562", false},
  });
}

// 4111111111111111 in groups of four with the given separator between.
std::string Grouped(const std::string& separator) {
  return "4111" + separator + "1111" + separator + "1111" + separator + "1111";
}

TEST(IsValidCardNumber, EverythingButDigitsIsDropped) {
  using namespace std::string_literals;
  ExpectAll({
      {Grouped(" "), true},
      {Grouped("-"), true},
      {Grouped("\0"s), true},
      {Grouped("\xC2\xA0"), true},  // UTF-8 no-break spaces
      {"card: 4111111111111111!", true},
      {"\xEF\xBC\x94"s + "111111111111111", false},  // a full-width 4 is no digit
      {std::string(300, ' ') + "4111111111111111", true},
      {"4111111111111111" + std::string(300, 'x') + "0", false},
  });
}

TEST(IsValidCardNumber, NoDigitsOrTooManyFail) {
  ExpectAll({
      {"", false},
      {std::string(16, ' '), false},
      {"abcdefghijklmnop", false},
      {std::string(1000, '0'), false},
  });
}

}  // namespace
