// The 15-digit result text: first the digits (18 correctly rounded, then cut
// to 15), then their layout in fixed or scientific notation.
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "rtl/decimal_digits.h"
#include "rtl/number_text.h"
#include "rtl/x87_encoding.h"

namespace rtl {

namespace {

constexpr int kExpandedDigits = 18;
constexpr int kShownDigits = 15;
// Fixed notation for 0.d1d2... x 10^scale with scale in this range.
constexpr int kMinFixedScale = -3;
constexpr int kMaxFixedScale = 15;

// A magnitude as 0.d1d2...dcount x 10^scale: d1 is not zero, nor is the last.
struct ShownDigits {
  char digits[kShownDigits];
  int count = 0;
  int scale = 0;
  std::string_view View() const { return {digits, static_cast<std::size_t>(count)}; }
};

void RoundUpLastDigit(ShownDigits& shown) {
  for (int i = kShownDigits - 1; i >= 0; --i) {
    if (shown.digits[i] != '9') {
      ++shown.digits[i];
      return;
    }
    shown.digits[i] = '0';
  }
  // All nines: 0.999... becomes 0.1 one decade up.
  shown.digits[0] = '1';
  ++shown.scale;
}

// The cut from 18 to 15 digits rounds the already rounded expansion (half
// up on the 16th digit), so it can differ from rounding the exact value to
// 15 digits once. The double rounding is deliberate: it gives the digits
// the calculators have always shown.
ShownDigits MakeDigits(Extended magnitude) {
  const DecimalDigits exact = RoundToDecimalDigits(magnitude, kExpandedDigits);
  char expanded[kExpandedDigits];
  std::to_chars(expanded, expanded + kExpandedDigits, exact.digits);

  ShownDigits shown;
  shown.scale = exact.scale;
  std::memcpy(shown.digits, expanded, kShownDigits);
  if (expanded[kShownDigits] >= '5') {  // the 16th digit
    RoundUpLastDigit(shown);
  }
  shown.count = kShownDigits;
  while (shown.digits[shown.count - 1] == '0') {
    --shown.count;
  }
  return shown;
}

void AppendFixed(std::string& text, const ShownDigits& shown, char separator) {
  const std::string_view digits = shown.View();
  if (shown.scale <= 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-shown.scale), '0');
    text += digits;
    return;
  }
  const auto scale = static_cast<std::size_t>(shown.scale);
  const std::size_t whole = scale < digits.size() ? scale : digits.size();
  text += digits.substr(0, whole);
  text.append(scale - whole, '0');
  if (whole < digits.size()) {
    text += separator;
    text += digits.substr(whole);
  }
}

void AppendScientific(std::string& text, const ShownDigits& shown, char separator) {
  const std::string_view digits = shown.View();
  text += digits.front();
  if (digits.size() > 1) {
    text += separator;
    text += digits.substr(1);
  }
  text += 'E';
  text += std::to_string(shown.scale - 1);  // "-" when negative, never "+"
}

}  // namespace

std::string FloatToStr(Extended value, const FormatSettings& settings) {
  value = Canonicalize(value);
  if (IsNaN(value)) {
    return "NAN";
  }
  if (IsInf(value)) {
    return value.Negative() ? "-INF" : "INF";
  }
  if (value == 0) {
    return "0";
  }
  const ShownDigits shown = MakeDigits(Abs(value));
  std::string text = value.Negative() ? "-" : "";
  if (shown.scale >= kMinFixedScale && shown.scale <= kMaxFixedScale) {
    AppendFixed(text, shown, settings.DecimalSeparator);
  } else {
    AppendScientific(text, shown, settings.DecimalSeparator);
  }
  return text;
}

}  // namespace rtl
