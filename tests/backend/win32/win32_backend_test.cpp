// What only the Win32 backend shows: the standard control classes and their
// styles, the frames, the default button following the focus, the masked
// edit's subclass closing the Edit's own editing paths and the real message
// box's owner (the scaling to the monitor's dpi is in win32_dpi_test.cpp).
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backend/win32/win32_testing.h"
#include "card/CredCardUnit.h"
#include "forms/dialogs.h"
#include "forms/label.h"
#include "forms/maskedit.h"
#include "forms/radiobutton.h"
#include "thread_hook.h"
#include "window_support.h"
#include "loan/Unit1.h"

#include <commctrl.h>
#include <dwmapi.h>

namespace {

using backend::win32::Scale;
using forms::testing::HandleOf;

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

LONG_PTR StyleOf(const forms::TControl& control) { return GetWindowLongPtrW(HandleOf(control), GWL_STYLE); }

class Win32BackendTest : public gui::GuiTest {
 protected:
  template <class Window>
  Window* Open() {
    return gui::ShowNew<Window>();
  }
};

TEST_F(Win32BackendTest, EachControlIsTheStandardClassScreenReadersKnow) {
  auto* form = Open<loan::TfrmLoanCalc>();
  EXPECT_EQ(ClassOf(HandleOf(*form->edPrincipal)), L"Edit");
  EXPECT_EQ(ClassOf(HandleOf(*form->btnCalculate)), L"Button");
  EXPECT_EQ(StyleOf(*form->btnCalculate) & BS_TYPEMASK, BS_PUSHBUTTON);
  // Not BS_AUTORADIOBUTTON: the forms layer checks, the button only reports.
  auto& yearly = gui::Find<forms::TRadioButton>(*form, "RadioButton1");
  EXPECT_EQ(ClassOf(HandleOf(yearly)), L"Button");
  EXPECT_EQ(StyleOf(yearly) & BS_TYPEMASK, BS_RADIOBUTTON);
  auto& label = gui::Find<forms::TLabel>(*form, "Label1");
  EXPECT_EQ(ClassOf(HandleOf(label)), L"Static");
  EXPECT_NE(StyleOf(label) & SS_NOPREFIX, 0);
  auto& wrapped = gui::Find<forms::TLabel>(*form, "Label2");
  EXPECT_EQ(StyleOf(wrapped) & SS_TYPEMASK, SS_LEFT) << "the two-line label breaks at blanks";

  auto* card = Open<card::TfrmCredCard>();
  EXPECT_EQ(ClassOf(HandleOf(*card->edCCN)), L"Edit");
  EXPECT_EQ(ClassOf(HandleOf(*card->StatusBar1)), L"msctls_statusbar32");
  EXPECT_NE(StyleOf(*card->StatusBar1) & SBARS_SIZEGRIP, 0) << "the card window is sizeable";
}

TEST_F(Win32BackendTest, FramesHaveMinimizeButNoMaximizeAndTheDesignedClientSize) {
  auto* loan = Open<loan::TfrmLoanCalc>();
  auto* card = Open<card::TfrmCredCard>();
  for (const forms::TForm* form : std::vector<const forms::TForm*>{loan, card}) {
    SCOPED_TRACE(form->Name());
    HWND hwnd = HandleOf(*form);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ((style & WS_THICKFRAME) != 0, form == card) << "only the card window is sizeable";
    RECT client{};
    GetClientRect(hwnd, &client);
    const UINT dpi = GetDpiForWindow(hwnd);
    EXPECT_EQ(client.right, Scale(form->ClientWidth(), dpi));
    EXPECT_EQ(client.bottom, Scale(form->ClientHeight(), dpi));
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  }
}

// Where each top-level window of the thread was made (CreateWindowEx's x
// and y), while it is in scope.
class CreationPlaces {
 public:
  CreationPlaces() { Places().clear(); }

  bool Hooked() const { return m_hook.Hooked(); }
  std::optional<POINT> Of(HWND hwnd) const {
    for (const auto& [window, place] : Places()) {
      if (window == hwnd) return place;
    }
    return std::nullopt;
  }

 private:
  static std::vector<std::pair<HWND, POINT>>& Places() {
    static std::vector<std::pair<HWND, POINT>> places;
    return places;
  }
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      if ((create.style & WS_CHILD) == 0) {
        Places().emplace_back(reinterpret_cast<HWND>(wParam), POINT{create.x, create.y});
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  win32_test::ThreadHook m_hook{WH_CBT, &Record};
};

// A window shown centred is made where it is shown, not made elsewhere and
// moved: only the borders Windows leaves undrawn (none under Wine) can move
// it when it is shown.
TEST_F(Win32BackendTest, AWindowShownCentredIsMadeInItsPlace) {
  CreationPlaces places;
  ASSERT_TRUE(places.Hooked());
  auto* loan = Open<loan::TfrmLoanCalc>();
  HWND hwnd = HandleOf(*loan);
  const std::optional<POINT> made = places.Of(hwnd);
  ASSERT_TRUE(made.has_value());
  RECT shown{};
  GetWindowRect(hwnd, &shown);
  RECT visible = shown;
  if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible))) {
    visible = shown;
  }
  EXPECT_EQ(made->x, shown.left);
  EXPECT_LE(std::abs(made->y - shown.top), shown.bottom - visible.bottom);
}

TEST_F(Win32BackendTest, TheFocusedButtonIsTheDefaultOneAndEnterPressesIt) {
  auto* form = Open<loan::TfrmLoanCalc>();
  form->btnCalculate->SetFocus();
  forms::testing::ProcessEvents();
  EXPECT_EQ(StyleOf(*form->btnCalculate) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  int presses = 0;
  form->Button1->OnClick = [&presses](forms::TObject*) { ++presses; };
  form->Button1->SetFocus();
  forms::testing::ProcessEvents();
  EXPECT_EQ(StyleOf(*form->btnCalculate) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(StyleOf(*form->Button1) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  forms::testing::PressKey(forms::testing::Key::Enter);
  EXPECT_EQ(presses, 1);
}

TEST_F(Win32BackendTest, TextSetByCodeIsNotReportedAsTheUsers) {
  auto* form = Open<loan::TfrmLoanCalc>();
  std::vector<std::string> reported;
  form->edResult->SetText("88.85");
  EXPECT_EQ(forms::testing::VisibleText(*form->edResult), "88.85");
  // What the user typed comes back through EN_CHANGE; the code's own text
  // must not: the component keeps exactly what was set.
  forms::testing::TypeText(*form->edPrincipal, "1000");
  EXPECT_EQ(form->edPrincipal->Text(), "1000");
  EXPECT_EQ(form->edResult->Text(), "88.85");
}

// Messages sent to the Edit from outside (automation, another program) go
// through the mask or nowhere: the field never holds what the mask refuses.
TEST_F(Win32BackendTest, TheMaskedEditsOwnEditingPathsGoThroughTheMask) {
  auto* form = Open<card::TfrmCredCard>();
  HWND field = HandleOf(*form->edCCN);
  const std::string blank(16, '_');
  EXPECT_EQ(SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc")), FALSE);
  EXPECT_EQ(forms::testing::VisibleText(*form->edCCN), blank);
  form->edCCN->SetFocus();
  forms::testing::ProcessEvents();
  SendMessageW(field, WM_CHAR, L'x', 1);
  SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"99"));
  EXPECT_EQ(forms::testing::VisibleText(*form->edCCN), blank);
  forms::testing::Paste("4111 abc");
  EXPECT_EQ(forms::testing::VisibleText(*form->edCCN).substr(0, 4), "4111");
  SendMessageW(field, WM_UNDO, 0, 0);
  EXPECT_EQ(forms::testing::VisibleText(*form->edCCN).substr(0, 4), "4111");
  EXPECT_EQ(form->edCCN->Text().substr(0, 4), "4111");
}

TEST_F(Win32BackendTest, AMessageBoxIsOwnedByTheActiveWindowAndBlocksIt) {
  auto* form = Open<loan::TfrmLoanCalc>();
  HWND hwnd = HandleOf(*form);
  SetActiveWindow(hwnd);
  std::optional<bool> ownerEnabled;
  HWND owner = nullptr;
  forms::testing::AnswerNextMessageBox(forms::testing::Key::Escape, [&](const auto& seen) {
    EXPECT_EQ(seen.caption, "Kelvo Utilities Pack");
    ownerEnabled = IsWindowEnabled(hwnd) != FALSE;
    owner = GetWindow(GetActiveWindow(), GW_OWNER);
  });
  forms::Application().SetTitle("Kelvo Utilities Pack");
  struct Unrecorded {
    decltype(forms::Application().OnMessageBox) saved = std::exchange(forms::Application().OnMessageBox, nullptr);
    ~Unrecorded() { forms::Application().OnMessageBox = saved; }
  } unrecorded;
  forms::ShowMessage("Enter please nonzero value for Principal");
  ASSERT_TRUE(ownerEnabled.has_value());
  EXPECT_FALSE(*ownerEnabled);
  EXPECT_EQ(owner, hwnd);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
}

}  // namespace
