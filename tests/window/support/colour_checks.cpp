// The colour tests' shared measure and windows.
#include "colour_checks.h"

#include <algorithm>
#include <cmath>

#include "app/KelvoUUnit.h"
#include "card/CredCardUnit.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace gui {

double Luminance(Srgb colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double Contrast(Srgb one, Srgb other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const std::vector<TextWindow>& WindowsWithTheirTexts() {
  static const std::vector<TextWindow> windows{
      {"launcher", [] { return ShowNew<app::TfrmKelvoU>(); }},
      {"conversion", [] { return ShowNew<metric::TfrmDMCC>(); }},
      {"loan",
       [] {
         auto* window = ShowNew<loan::TfrmLoanCalc>();
         forms::testing::TypeText(*window->edPrincipal, "1000");
         forms::testing::TypeText(*window->edRate, "12");
         forms::testing::TypeText(*window->edTerm, "1");
         forms::testing::Click(*window->btnCalculate);
         return window;
       }},
      {"card", [] {
         auto* window = ShowNew<card::TfrmCredCard>();
         forms::testing::Click(*window->Button1);  // a verdict in the status bar
         return window;
       }}};
  return windows;
}

}  // namespace gui
