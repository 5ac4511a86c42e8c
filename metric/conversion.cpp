// The conversion table and the text-level conversion.
#include "metric/conversion.h"

#include <array>
#include <stdexcept>

#include "rtl/extended.h"
#include "rtl/math.h"
#include "rtl/number_text.h"

namespace metric {
namespace {

using rtl::operator""_ext;

enum class Operation { Multiply, Divide, FahrenheitToCelsius, CelsiusToFahrenheit };

struct Direction {
  std::string_view caption;
  Operation operation;
  rtl::Extended factor;  // unused by the two temperature rows
};

// Each pair shares one factor: it multiplies one way and divides the other.
// The factors are the short values the calculator has always used (1.60934,
// not 1.609344 km per mile), held as the nearest extended constants. The
// area pair counts acres per hectare, so it divides first.
constexpr rtl::Extended kUkGallonLitres = 4.54609_ext;

constexpr std::array<Direction, kDirectionCount> kDirections{{
    {"in to mm", Operation::Multiply, 25.4_ext},
    {"mm to in", Operation::Divide, 25.4_ext},
    {"yd to m", Operation::Multiply, 0.9144_ext},
    {"m to yd", Operation::Divide, 0.9144_ext},
    {"mile to km", Operation::Multiply, 1.60934_ext},
    {"km to mile", Operation::Divide, 1.60934_ext},
    {"acre to ha", Operation::Divide, 2.47_ext},
    {"ha to acre", Operation::Multiply, 2.47_ext},
    {"oz to g", Operation::Multiply, 28.349523_ext},
    {"g to oz", Operation::Divide, 28.349523_ext},
    {"lb to kg", Operation::Multiply, 0.45359237_ext},
    {"kg to lb", Operation::Divide, 0.45359237_ext},
    {"stone to kg", Operation::Multiply, 6.35029_ext},
    {"kg to stone", Operation::Divide, 6.35029_ext},
    {"UK gal to l", Operation::Multiply, kUkGallonLitres},
    {"l to UK gal", Operation::Divide, kUkGallonLitres},
    {"US gal to l", Operation::Multiply, 3.787878_ext},
    {"l to US gal", Operation::Divide, 3.787878_ext},
    {"Farenheit to Cels", Operation::FahrenheitToCelsius, 0},
    {"Cels to Farenheit", Operation::CelsiusToFahrenheit, 0},
    {"Hp to W", Operation::Multiply, 745.7_ext},
    {"W to HP", Operation::Divide, 745.7_ext},
    {"cal to J", Operation::Multiply, 4.185_ext},
    {"J to cal", Operation::Divide, 4.185_ext},
}};

const Direction& Lookup(int direction) {
  if (direction < 0 || direction >= kDirectionCount) {
    throw std::out_of_range("conversion direction out of range");
  }
  return kDirections[static_cast<std::size_t>(direction)];
}

}  // namespace

std::string_view DirectionCaption(int direction) { return Lookup(direction).caption; }

double ConvertValue(int direction, double x) {
  const Direction& row = Lookup(direction);
  const rtl::Extended value = x;
  // Every step is rounded to extended; only the final store goes to double.
  switch (row.operation) {
    case Operation::Multiply:
      return rtl::StoreDouble(value * row.factor);
    case Operation::Divide:
      return rtl::StoreDouble(value / row.factor);
    case Operation::FahrenheitToCelsius:
      return rtl::StoreDouble((value - 32) * 5 / 9);
    case Operation::CelsiusToFahrenheit:
      return rtl::StoreDouble(value * 9 / 5 + 32);
  }
  throw std::logic_error("unknown conversion operation");
}

std::string ConvertText(std::string_view fieldText, std::uint8_t direction,
                        const rtl::FormatSettings& settings) {
  // The untrimmed text is read: the reader itself skips surrounding spaces,
  // but refuses a tab or other control character next to a number.
  const std::string_view text = rtl::Trim(fieldText).empty() ? "0" : fieldText;
  // A number within the extended range but beyond the double range is an
  // overflow, not a reading error.
  const double x = rtl::StoreDouble(rtl::StrToFloat(text, settings));
  return rtl::FloatToStr(ConvertValue(direction, x), settings);
}

}  // namespace metric
