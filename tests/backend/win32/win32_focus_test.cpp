// The keyboard focus can be seen: with the focus rectangles hidden, as
// Windows starts a window whose user has not used the keyboard in it yet,
// a button or radio button reached by Tab, Shift+Tab or an arrow key looks
// different from itself without the focus; the launcher's button shows its
// focus again once a tool closed by keyboard gives it back.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/KelvoUUnit.h"
#include "backend/win32/win32_testing.h"
#include "client_pixels.h"
#include "card/CredCardUnit.h"
#include "forms/radiobutton.h"
#include "loan/Unit1.h"
#include "window_support.h"

namespace {

using forms::testing::FocusedControl;
using forms::testing::HandleOf;
using forms::testing::Key;
using forms::testing::PressKey;

std::vector<COLORREF> Picture(const forms::TControl& control) {
  return win32_test::ClientPixels(HandleOf(control));
}

int DifferingPixels(const std::vector<COLORREF>& one, const std::vector<COLORREF>& other) {
  if (one.size() != other.size()) return static_cast<int>(std::max(one.size(), other.size()));
  int differing = 0;
  for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] != other[i] ? 1 : 0;
  return differing;
}

// Windows' own start for a window the keyboard has not been used in yet:
// its controls hide their focus rectangles. (Wine keeps no such state and
// draws them always; on Windows this makes the keyboard's moves show them.)
void HideFocusCues(const forms::TForm& form) {
  const WPARAM hide = MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS);
  SendMessageW(HandleOf(form), WM_UPDATEUISTATE, hide, 0);
  EnumChildWindows(
      HandleOf(form),
      [](HWND child, LPARAM state) {
        SendMessageW(child, WM_UPDATEUISTATE, static_cast<WPARAM>(state), 0);
        return TRUE;
      },
      static_cast<LPARAM>(hide));
  forms::testing::ProcessEvents();
}

void TabTo(const forms::TWinControl& target, Key key = Key::Tab) {
  for (int presses = 0; presses < 40 && FocusedControl() != &target; ++presses) PressKey(key);
  ASSERT_EQ(FocusedControl(), &target) << target.Name() << " is never reached by the keyboard";
}

class Win32FocusTest : public gui::GuiTest {
 protected:
  // The pixels that change on control as the keyboard moves the focus onto
  // it; away has the focus first, given by the program (printed, so that a
  // run shows the figure).
  static int FocusedAgainstUnfocused(forms::TWinControl& control, forms::TWinControl& away,
                                     Key key = Key::Tab) {
    away.SetFocus();
    HideFocusCues(*control.ParentForm());
    const std::vector<COLORREF> unfocused = Picture(control);
    TabTo(control, key);
    const int differing = DifferingPixels(unfocused, Picture(control));
    std::printf("%s: %d pixels differ with the focus\n", std::string(control.Name()).c_str(), differing);
    return differing;
  }
};

TEST_F(Win32FocusTest, AButtonOrRadioButtonReachedByTheKeyboardShowsItsFocus) {
  auto* loan = gui::ShowNew<loan::TfrmLoanCalc>();
  EXPECT_GT(FocusedAgainstUnfocused(*loan->RadioButton1, *loan->edTerm), 0) << "a radio button by Tab";
  EXPECT_GT(FocusedAgainstUnfocused(*loan->btnCalculate, *loan->RadioButton1), 0);
  EXPECT_GT(FocusedAgainstUnfocused(*loan->btnCalculate, *loan->Button1, Key::ShiftTab), 0)
      << "by Shift+Tab";

  // Down moves the check and the focus: the button it reaches shows more
  // than its check.
  loan->RadioButton2->SetChecked(true);
  loan->edTerm->SetFocus();
  HideFocusCues(*loan);
  const std::vector<COLORREF> checkedOnly = Picture(*loan->RadioButton2);
  loan->RadioButton1->SetChecked(true);
  loan->RadioButton1->SetFocus();
  HideFocusCues(*loan);
  PressKey(Key::Down);
  ASSERT_EQ(FocusedControl(), loan->RadioButton2);
  EXPECT_GT(DifferingPixels(checkedOnly, Picture(*loan->RadioButton2)), 0) << "a radio button by Down";
  loan->Close();

  auto* card = gui::ShowNew<card::TfrmCredCard>();
  card->edCCN->SetText("4111111111111111");
  EXPECT_GT(FocusedAgainstUnfocused(*card->Button1, *card->edCCN), 0);
  card->Close();
}

class Win32FocusBackTest : public gui::LauncherTest {};

// A tool opened by Enter and closed by Alt+F4 (which the system turns into
// the close request): the launcher's button that opened it has the focus
// again, and shows it.
TEST_F(Win32FocusBackTest, TheFocusComingBackFromAToolClosedByKeyboardShows) {
  forms::TButton& opener = *m_launcher->Button2;
  m_launcher->Button1->SetFocus();
  HideFocusCues(*m_launcher);
  const std::vector<COLORREF> unfocused = Picture(opener);
  opener.SetFocus();
  HideFocusCues(*m_launcher);
  bool closedByKey = false;
  gui::WhenModal([&](forms::TForm& tool) {
    // As the keyboard driver gives it: to the focused control, Alt held.
    HWND focus = GetFocus();
    ASSERT_EQ(GetAncestor(focus, GA_ROOT), HandleOf(tool));
    const LPARAM down = 1 | (static_cast<LPARAM>(MapVirtualKeyW(VK_F4, MAPVK_VK_TO_VSC)) << 16) | KF_ALTDOWN << 16;
    PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, down);
    PostMessageW(focus, WM_SYSKEYUP, VK_F4, down | (LPARAM{3} << 30));
    forms::testing::ProcessEvents();
    closedByKey = tool.ModalResult() != 0;
  });
  PressKey(Key::Enter);
  EXPECT_TRUE(closedByKey) << "Alt+F4 left the tool open";
  ASSERT_EQ(FocusedControl(), &opener);
  EXPECT_GT(DifferingPixels(unfocused, Picture(opener)), 0);
}

}  // namespace
