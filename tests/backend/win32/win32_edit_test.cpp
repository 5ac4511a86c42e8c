// The plain edit field's own handling of what the classic Edit gets wrong,
// and the program following a change of the Regional settings.
#include <string>

#include "backend/win32/win32_testing.h"
#include "forms/application.h"
#include "forms/edit.h"
#include "window_support.h"
#include "loan/Unit1.h"

namespace {

using forms::testing::HandleOf;

class Win32EditTest : public gui::GuiTest {};

// Ctrl+Backspace reaches a classic Edit as WM_CHAR 0x7F, which Windows'
// Edit types as a box (Wine's drops it): sent straight to the field, so
// that what happens is the peer's own doing.
TEST_F(Win32EditTest, CtrlBackspaceDeletesThePreviousWord) {
  auto* form = gui::ShowNew<loan::TfrmLoanCalc>();
  forms::testing::TypeText(*form->edPrincipal, "12 345  ");
  HWND field = HandleOf(*form->edPrincipal);
  const std::string steps[] = {"12 ", "", ""};
  for (const std::string& expected : steps) {
    SendMessageW(field, WM_CHAR, 0x7F, 1);
    forms::testing::ProcessEvents();
    EXPECT_EQ(forms::testing::VisibleText(*form->edPrincipal), expected);
    EXPECT_EQ(form->edPrincipal->Text(), expected) << "reported as the user's edit";
  }
}

TEST_F(Win32EditTest, ASelectionIsDeletedWhole) {
  auto* form = gui::ShowNew<loan::TfrmLoanCalc>();
  forms::testing::TypeText(*form->edPrincipal, "1000 12");
  HWND field = HandleOf(*form->edPrincipal);
  SendMessageW(field, EM_SETSEL, 1, 3);
  SendMessageW(field, WM_CHAR, 0x7F, 1);
  EXPECT_EQ(form->edPrincipal->Text(), "10 12");
}

// The user's decimal separator, changed in the Regional settings while the
// program runs: Windows tells every top-level window with "intl".
class RegionalSettings {
 public:
  RegionalSettings() { GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_saved, 8); }
  ~RegionalSettings() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_saved); }
  RegionalSettings(const RegionalSettings&) = delete;
  RegionalSettings& operator=(const RegionalSettings&) = delete;
  void SetDecimal(const wchar_t* separator) const {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
  }

 private:
  wchar_t m_saved[8] = {};
};

TEST_F(Win32EditTest, AChangedDecimalSeparatorIsUsedByLaterReadings) {
  auto* form = gui::ShowNew<loan::TfrmLoanCalc>();
  const RegionalSettings settings;
  for (const wchar_t* separator : {L",", L"."}) {
    settings.SetDecimal(separator);
    SendMessageW(HandleOf(*form), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(forms::Application().FormatSettings().DecimalSeparator, static_cast<char>(*separator));
  }
  // Another setting's change leaves it alone.
  settings.SetDecimal(L",");
  SendMessageW(HandleOf(*form), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
  EXPECT_EQ(forms::Application().FormatSettings().DecimalSeparator, '.');
}

}  // namespace
