// The conversion core: 24 directions between twelve pairs of units, and the
// text-level operation behind the conversion window's buttons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/format_settings.h"

namespace metric {

inline constexpr int kDirectionCount = 24;

// The button caption of a direction, e.g. 0 -> "in to mm".
// Throws std::out_of_range for a direction outside 0..23.
std::string_view DirectionCaption(int direction);

// Converts x in the given direction: the factor is applied in extended
// precision and the result rounded to double; temperatures are evaluated
// left to right. Raises rtl::EOverflow when the result lies beyond the
// double range; std::out_of_range for a direction outside 0..23.
double ConvertValue(int direction, double x);

// The field's text -> the field's new text. A text that is blank after
// trimming counts as "0". Raises rtl::EConvertError when the text is not a
// number, rtl::EOverflow when the number or the result lies beyond the
// double range.
std::string ConvertText(std::string_view fieldText, std::uint8_t direction,
                        const rtl::FormatSettings& settings);

}  // namespace metric
