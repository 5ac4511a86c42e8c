// The loan fields' reading rules, shared by the window and the answer printer.
#include "loan/field_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rtl/exceptions.h"

namespace {

using loan::ReadNumberField;
using loan::WholeNumberOf;

// Checks the two steps from a field's text to a usable amount: reading a double with a list of
// complaints, then rounding it to a 32-bit whole number. Default format settings apply, under
// which 1,5 is refused. A complaint does not always mean that no number was read: -3 yields both.
const rtl::FormatSettings kSettings{};

TEST(ReadNumberField, ValueAndComplaints) {
  const std::string invalid = "Rate is invalid (enter digital value please).";
  const struct {
    const char* text;
    std::optional<double> number;
    std::vector<std::string> complaints;
  } cases[] = {
      {"12.5", 12.5, {}},
      {" 7 ", 7, {}},
      {"0", 0, {}},
      {"-0", -0.0, {}},
      {"", std::nullopt, {"Enter please nonzero value for Rate"}},
      {" \t", std::nullopt, {"Enter please nonzero value for Rate"}},
      {"1,5", std::nullopt, {invalid}},
      {"abc", std::nullopt, {invalid}},
      {"-3", -3, {"Enter please positive value for Rate"}},
      {"1e-400", 0, {}},  // below the double range: stored as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const loan::FieldReading reading = ReadNumberField("Rate", c.text, kSettings);
    // Equality treats -0.0 and 0.0 alike, so the sign of the "-0" result is not checked here.
    EXPECT_EQ(reading.number, c.number);
    EXPECT_EQ(reading.complaints, c.complaints);
  }
  // Too large a number is an exception, not a complaint, so it stands outside the table.
  EXPECT_THROW(ReadNumberField("Rate", "1e400", kSettings), rtl::EOverflow);
}

TEST(WholeNumberOf, RoundsHalfToEvenWithinTheSigned32BitRange) {
  const std::string invalid = "Principal is invalid (enter digital value please).";
  const struct {
    double value;
    std::int32_t whole;
    bool complaint;
  } cases[] = {
      {2.5, 2, false},
      {3.5, 4, false},
      {-2.5, -2, false},
      {2147483647.0, 2147483647, false},
      {2147483647.5, 0, true},  // rounds to 2^31: would wrap round
      {-2147483648.5, -2147483648, false},
      {-2147483649.0, 0, true},
      {1e300, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const loan::WholeNumber whole = WholeNumberOf("Principal", c.value);
    // The range is tested after rounding: -2147483648.5 goes to the even -2147483648 and fits. A
    // refused value reads as 0.
    EXPECT_EQ(whole.value, c.whole);
    EXPECT_EQ(whole.complaint, c.complaint ? std::optional<std::string>(invalid) : std::nullopt);
  }
}

}  // namespace
