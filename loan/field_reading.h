// How the loan window reads its three fields, apart from the window: the
// value it goes on with and the complaints it shows, so that everything
// that reads a loan the way the window does reads it with this code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/format_settings.h"

namespace loan {

struct FieldReading {
  std::optional<double> number;         // empty when the text holds none
  std::vector<std::string> complaints;  // in the order they are shown
};

// Reads text with settings' decimal separator (rtl::StrToFloat rules) and
// stores it as a double. Complains about
//  - text empty after trimming blanks and control characters:
//    "Enter please nonzero value for <name>" (no number);
//  - text that is not a number: "<name> is invalid (enter digital value
//    please)." (no number);
//  - a number below 0: "Enter please positive value for <name>" (the
//    number kept; -0 and 0 pass silently).
// Throws rtl::EOverflow for a number within the extended but beyond the
// double range.
FieldReading ReadNumberField(std::string_view name, std::string_view text,
                             const rtl::FormatSettings& settings);

struct WholeNumber {
  std::int32_t value = 0;
  std::optional<std::string> complaint;
};

// value rounded half to even (2.5 -> 2, -2.5 -> -2) as a signed 32-bit
// number; outside that range 0 and "<name> is invalid (enter digital value
// please).", rather than a wrapped-round amount.
WholeNumber WholeNumberOf(std::string_view name, double value);

}  // namespace loan
