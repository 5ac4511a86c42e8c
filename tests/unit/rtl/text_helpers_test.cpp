// IntToStr and Trim.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "rtl/number_text.h"

namespace {

// Tables of input and expected text pin IntToStr to plain decimal digits up to both int64 limits,
// and Trim to cutting blanks and control codes at the ends while leaving inner blanks alone.
TEST(IntToStr, WholeRange) {
  // The minimum has no positive counterpart in 64 bits, so negating it before formatting would
  // overflow.
  const struct {
    std::int64_t value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-1, "-1"},
      {2147483647, "2147483647"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(rtl::IntToStr(c.value), c.expected);
  }
}

TEST(Trim, DropsBlanksAndControlCharactersAtBothEnds) {
  // The explicit length 3 keeps both NULs in the view, which would otherwise end at the first one
  // and be empty.
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\t\t", ""},
      {"  12  ", "12"},
      {"\t\r\n 1 2 \x01\x1f", "1 2"},
      {std::string_view("\0x\0", 3), "x"},
      {"\x7f"
       "a\x7f",
       "\x7f"
       "a\x7f"},  // DEL is code 127: kept
      {"\xc2\xa0"
       "5\xc2\xa0",
       "\xc2\xa0"
       "5\xc2\xa0"},  // UTF-8 no-break space: kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(rtl::Trim(c.text), c.expected);
  }
}

}  // namespace
