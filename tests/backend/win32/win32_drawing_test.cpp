// What a resized window shows is what it would draw afresh: a status bar
// widened step by step, as a user drags the window's edge, leaves no size
// grip behind at its old edges.
#include <vector>

#include "backend/win32/win32_testing.h"
#include "client_pixels.h"
#include "card/CredCardUnit.h"
#include "window_support.h"

namespace {

using forms::testing::HandleOf;

class Win32DrawingTest : public gui::GuiTest {};

TEST_F(Win32DrawingTest, AStatusBarWidenedStepByStepShowsOneSizeGrip) {
  auto* card = gui::ShowNew<card::TfrmCredCard>();
  HWND window = HandleOf(*card);
  HWND bar = HandleOf(*card->StatusBar1);
  RECT frame{};
  GetWindowRect(window, &frame);
  constexpr int kSteps = 6;
  constexpr int kStep = 12;
  const int width = frame.right - frame.left + kSteps * kStep;
  for (int step = 1; step <= kSteps; ++step) {
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + kStep * step, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    forms::testing::ProcessEvents();
    UpdateWindow(bar);
  }
  // The window and the bar settle at the last width once the window system
  // (and the window manager, under Wine) has answered every step.
  const auto settled = [&] {
    RECT shown{};
    RECT barClient{};
    RECT windowClient{};
    GetWindowRect(window, &shown);
    GetClientRect(bar, &barClient);
    GetClientRect(window, &windowClient);
    return shown.right - shown.left == width && barClient.right == windowClient.right;
  };
  const DWORD deadline = GetTickCount() + 5000;
  while (!settled() && GetTickCount() < deadline) {
    forms::testing::ProcessEvents();
    Sleep(10);
  }
  ASSERT_TRUE(settled()) << "the window and its status bar never took the last width";
  // A late answer of the window manager may still resize the bar between
  // the two pictures: then both are taken again.
  std::vector<COLORREF> shown;
  std::vector<COLORREF> afresh;
  do {
    shown = win32_test::ClientPixels(bar);
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    afresh = win32_test::ClientPixels(bar);
  } while (shown.size() != afresh.size() && GetTickCount() < deadline + 5000);
  ASSERT_EQ(shown.size(), afresh.size()) << "the status bar kept changing its size";
  int differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != afresh[i] ? 1 : 0;
  EXPECT_EQ(differing, 0) << "pixels of the status bar left over from its earlier sizes";
  card->Close();
}

}  // namespace
