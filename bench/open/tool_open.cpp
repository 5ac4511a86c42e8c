// How long each tool takes to open from the launcher, in the program's own
// process: from the click on the launcher's button until the tool is shown
// with its focus set (the modal hook runs then), as a user opens it. The
// first opening of each (fonts, styles and caches settle) is not counted.
//
//   tool_open [openings]   prints one line per tool:
//                          <caption> median_ms=<x> min_ms=<x> max_ms=<x>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/KelvoUUnit.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace {

using Clock = std::chrono::steady_clock;

double OpenOnce(forms::TControl& toolButton) {
  const Clock::time_point start = Clock::now();
  Clock::time_point shown = start;
  forms::testing::OnNextModal([&shown](forms::TForm& tool) {
    shown = Clock::now();
    tool.Close();
  });
  forms::testing::Click(toolButton);
  return std::chrono::duration<double, std::milli>(shown - start).count();
}

void Report(forms::TControl& toolButton, int openings) {
  OpenOnce(toolButton);
  std::vector<double> times;
  for (int i = 0; i < openings; ++i) {
    times.push_back(OpenOnce(toolButton));
    forms::testing::ProcessEvents();
  }
  std::sort(times.begin(), times.end());
  std::printf("%-22s median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", toolButton.Caption().c_str(),
              times[times.size() / 2], times.front(), times.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int openings = std::max(1, argc > 1 ? std::atoi(argv[1]) : 21);
  forms::Application().Initialize();
  forms::Application().CreateForm(app::frmKelvoU);
  app::frmKelvoU->Show();
  forms::testing::ProcessEvents();
  Report(*app::frmKelvoU->Button1, openings);
  Report(*app::frmKelvoU->Button2, openings);
  Report(*app::frmKelvoU->Button3, openings);
  app::frmKelvoU->Close();
  forms::Application().Finalize();
  return 0;
}
