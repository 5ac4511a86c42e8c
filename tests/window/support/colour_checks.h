// What the colour tests of every backend share: WCAG 2's contrast measure
// and the windows they open, each showing every kind of text it has.
#pragma once

#include <functional>
#include <vector>

#include "forms/form.h"

namespace gui {

// The least contrast WCAG 2 allows for text the size the windows use.
constexpr double kLeastTextContrast = 4.5;

// An sRGB colour, each channel 0..255.
struct Srgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// WCAG 2's relative luminance of colour.
double Luminance(Srgb colour);
// WCAG 2's contrast ratio of two colours, in either order (1 to 21).
double Contrast(Srgb one, Srgb other);

// A window of each kind, opened modeless and showing its texts: the loan
// window an instalment in its disabled result field, the card window a
// verdict in its status bar.
struct TextWindow {
  const char* name;
  std::function<forms::TForm*()> open;
};
const std::vector<TextWindow>& WindowsWithTheirTexts();

}  // namespace gui
