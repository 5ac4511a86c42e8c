// Opens and closes each tool from the launcher many times, as a user would
// (a click on the launcher's button, the tool's close), and reports how much
// the resident memory grew. Run by bench/startup.sh, from the build `make bench` makes.
//
//   tool_churn [rounds]   prints: rounds=<n> before_kib=<int> after_kib=<int>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/KelvoUUnit.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

void OpenAndClose(forms::TControl& toolButton) {
  forms::testing::OnNextModal([](forms::TForm& tool) { tool.Close(); });
  forms::testing::Click(toolButton);
}

void OneRound(app::TfrmKelvoU& launcher) {
  OpenAndClose(*launcher.Button1);
  OpenAndClose(*launcher.Button2);
  OpenAndClose(*launcher.Button3);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  forms::Application().Initialize();
  forms::Application().CreateForm(app::frmKelvoU);
  app::frmKelvoU->Show();
  OneRound(*app::frmKelvoU);  // fonts, styles and caches settle on the first opening
  forms::testing::ProcessEvents();
  const long before = ResidentKiB();
  for (int i = 0; i < rounds; ++i) OneRound(*app::frmKelvoU);
  forms::testing::ProcessEvents();
  const long after = ResidentKiB();
  std::printf("rounds=%d before_kib=%ld after_kib=%ld\n", rounds, before, after);
  app::frmKelvoU->Close();
  forms::Application().Finalize();
  return 0;
}
