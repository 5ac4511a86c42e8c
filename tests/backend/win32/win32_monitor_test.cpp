// Each tool opens centred on the work area of the monitor that shows the
// launcher, wherever Windows created its hidden window. Needs two monitors
// (the backend.win32.two_monitors test gives it them); skipped with one.
#include <cstdlib>
#include <vector>

#include "app/KelvoUUnit.h"
#include "backend/win32/win32_testing.h"
#include "window_support.h"

namespace {

using forms::testing::HandleOf;

std::vector<RECT> WorkAreas() {
  std::vector<RECT> areas;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(data)->push_back(info.rcWork);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

class Win32MonitorTest : public gui::LauncherTest {};

TEST_F(Win32MonitorTest, EachToolOpensCentredOnTheMonitorThatShowsTheLauncher) {
  const std::vector<RECT> areas = WorkAreas();
  if (const char* expected = std::getenv("KELVO_EXPECT_MONITORS")) {
    ASSERT_EQ(areas.size(), static_cast<std::size_t>(std::atoi(expected)));
  }
  if (areas.size() < 2) GTEST_SKIP() << "one monitor only";
  HWND launcher = HandleOf(*m_launcher);
  // The last monitor first: the hidden tool windows start on the first.
  for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
    SCOPED_TRACE("work area from x " + std::to_string(area->left));
    SetWindowPos(launcher, nullptr, area->left + 20, area->top + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    forms::testing::ProcessEvents();
    for (forms::TButton* button : {m_launcher->Button1, m_launcher->Button2, m_launcher->Button3}) {
      SCOPED_TRACE(button->Caption());
      bool shown = false;
      gui::WhenModal([&](forms::TForm& tool) {
        shown = true;
        RECT frame{};
        GetWindowRect(HandleOf(tool), &frame);
        // Twice the centres, to stay in whole pixels.
        EXPECT_LE(std::abs((frame.left + frame.right) - (area->left + area->right)), 4);
        EXPECT_LE(std::abs((frame.top + frame.bottom) - (area->top + area->bottom)), 4);
        gui::CloseFromTitleBar(tool);
      });
      forms::testing::Click(*button);
      EXPECT_TRUE(shown);
    }
  }
}

}  // namespace
