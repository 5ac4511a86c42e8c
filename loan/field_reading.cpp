// The loan window's reading rules.
#include "loan/field_reading.h"

#include <cmath>
#include <limits>

#include "rtl/exceptions.h"
#include "rtl/math.h"
#include "rtl/number_text.h"

namespace loan {

namespace {

std::string InvalidText(std::string_view name) {
  return std::string(name) + " is invalid (enter digital value please).";
}

}  // namespace

FieldReading ReadNumberField(std::string_view name, std::string_view text,
                             const rtl::FormatSettings& settings) {
  FieldReading reading;
  if (rtl::Trim(text).empty()) {
    reading.complaints.push_back("Enter please nonzero value for " + std::string(name));
    return reading;
  }
  try {
    // StoreDouble raises EOverflow past the double range; only the
    // conversion error is ours to answer.
    reading.number = rtl::StoreDouble(rtl::StrToFloat(text, settings));
  } catch (const rtl::EConvertError&) {
    reading.complaints.push_back(InvalidText(name));
    return reading;
  }
  if (*reading.number < 0) {
    reading.complaints.push_back("Enter please positive value for " + std::string(name));
  }
  return reading;
}

WholeNumber WholeNumberOf(std::string_view name, double value) {
  // The magnitude test first keeps rtl::Round away from its own range
  // failure.
  if (std::fabs(value) < 0x1p62) {
    const std::int64_t rounded = rtl::Round(value);
    if (rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()) {
      return {static_cast<std::int32_t>(rounded), std::nullopt};
    }
  }
  return {0, InvalidText(name)};
}

}  // namespace loan
