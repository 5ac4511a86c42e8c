// The windows at the monitor's dpi: run at 96 dpi with the other backend
// tests, and at 120, 144 and 192 dpi each in a session of its own (see
// CMakeLists.txt). The fonts each control really holds, the layout scaled
// and read back in 96-dpi units with no label cut, a move to a monitor of
// another dpi (WM_DPICHANGED, which Wine never sends itself), and the same
// scaling without the dpi functions newer than the first Windows 10.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "backend/win32/win32_dpi_api.h"
#include "backend/win32/win32_testing.h"
#include "card/CredCardUnit.h"
#include "forms/label.h"
#include "window_support.h"
#include "layout_checks.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace {

using backend::win32::DpiOf;
using backend::win32::Scale;
using forms::testing::HandleOf;

std::vector<forms::TControl*> ControlsOf(const forms::TWinControl& parent) {
  std::vector<forms::TControl*> controls;
  for (int i = 0; i < parent.ControlCount(); ++i) controls.push_back(parent.Controls(i));
  return controls;
}

LOGFONTW FontOf(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// Every control holds the TrueType face that the layouts' bitmap font "MS
// Sans Serif" was made into, at its height scaled to dpi, with ClearType.
void ExpectFontsAt(const forms::TForm& form, UINT dpi) {
  for (const forms::TControl* control : ControlsOf(form)) {
    SCOPED_TRACE(control->Name());
    const LOGFONTW font = FontOf(HandleOf(*control));
    EXPECT_STREQ(font.lfFaceName, L"Microsoft Sans Serif");
    EXPECT_EQ(font.lfHeight, -Scale(std::abs(control->Font().Height), dpi));
    EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
  }
}

// Each auto-sized label shows its whole text in the font it holds.
void ExpectLabelsUncut(const forms::TForm& form) {
  for (const forms::TControl* control : ControlsOf(form)) {
    const auto* label = dynamic_cast<const forms::TLabel*>(control);
    if (label == nullptr || !label->AutoSize()) continue;
    SCOPED_TRACE(label->Name());
    HWND hwnd = HandleOf(*label);
    HDC dc = GetDC(hwnd);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    const std::wstring text = backend::win32::ToWide(label->Caption());
    RECT shown{};
    GetClientRect(hwnd, &shown);
    RECT needed{0, 0, label->WordWrap() ? shown.right : 0, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | (label->WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc, text.c_str(), -1, &needed, format);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_GE(shown.right, needed.right);
    EXPECT_GE(shown.bottom, needed.bottom);
  }
}

void ExpectScaledTo(const forms::TForm& form, UINT dpi) {
  EXPECT_EQ(DpiOf(HandleOf(form)), dpi);
  gui::ExpectNativeBoundsAsComponents(form);
  ExpectFontsAt(form, dpi);
  ExpectLabelsUncut(form);
}

// The rectangle Windows suggests with WM_DPICHANGED: the client area scaled
// to the new dpi inside the frame the window has, a little further on.
RECT SuggestedRect(HWND hwnd, const forms::TForm& form, UINT dpi) {
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  const int left = window.left + 10;
  const int top = window.top + 20;
  return RECT{left, top, left + frameWidth + Scale(form.ClientWidth(), dpi),
              top + frameHeight + Scale(form.ClientHeight(), dpi)};
}

std::map<std::string, std::pair<int, int>> LabelSizes(const forms::TForm& form) {
  std::map<std::string, std::pair<int, int>> sizes;
  for (const forms::TControl* control : ControlsOf(form)) {
    if (dynamic_cast<const forms::TLabel*>(control) != nullptr) {
      sizes[control->Name()] = {control->Width(), control->Height()};
    }
  }
  return sizes;
}

class Win32DpiTest : public gui::GuiTest {};

TEST_F(Win32DpiTest, EachWindowIsScaledToTheMonitorsDpiInMicrosoftSansSerif) {
  std::vector<forms::TForm*> forms{gui::ShowNew<metric::TfrmDMCC>(), gui::ShowNew<loan::TfrmLoanCalc>(),
                                   gui::ShowNew<card::TfrmCredCard>()};
  const UINT dpi = GetDpiForWindow(HandleOf(*forms[0]));
  if (const char* expected = std::getenv("KELVO_EXPECT_DPI")) {
    EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
  }
  for (const forms::TForm* form : forms) {
    SCOPED_TRACE(form->Name());
    ExpectScaledTo(*form, dpi);
  }
}

// A move to a monitor of another dpi and back: the suggested rectangle is
// taken, the controls and their fonts follow, the labels are
// measured again, and back at the first dpi everything is as it was.
TEST_F(Win32DpiTest, MovingToAMonitorOfAnotherDpiRescalesTheWholeWindow) {
  for (forms::TForm* form : std::vector<forms::TForm*>{gui::ShowNew<loan::TfrmLoanCalc>(),
                                                       gui::ShowNew<card::TfrmCredCard>()}) {
    SCOPED_TRACE(form->Name());
    HWND hwnd = HandleOf(*form);
    const UINT first = DpiOf(hwnd);
    const auto labels = LabelSizes(*form);
    // Down from the larger scales, so that the window still fits the screen.
    const UINT other = first >= 144 ? first - 48 : first + 48;
    for (const UINT dpi : {other, first}) {
      SCOPED_TRACE(dpi);
      RECT suggested = SuggestedRect(hwnd, *form, dpi);
      SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      forms::testing::ProcessEvents();
      RECT window{};
      GetWindowRect(hwnd, &window);
      EXPECT_TRUE(EqualRect(&window, &suggested)) << window.left << "," << window.top << " "
                                                   << window.right - window.left << "x" << window.bottom - window.top;
      ExpectScaledTo(*form, dpi);
    }
    EXPECT_EQ(LabelSizes(*form), labels);
  }
}

// Windows 10 before 1607 has none of GetDpiForWindow, GetDpiForSystem and
// AdjustWindowRectExForDpi: their fallbacks give the same layout.
TEST_F(Win32DpiTest, WithoutTheNewerDpiFunctionsTheWindowsAreScaledAlike) {
  backend::win32::UseNewerDpiFunctions(false);
  struct Restore {
    ~Restore() { backend::win32::UseNewerDpiFunctions(true); }
  } restore;
  auto* card = gui::ShowNew<card::TfrmCredCard>();
  const UINT dpi = GetDpiForWindow(HandleOf(*card));
  EXPECT_EQ(backend::win32::WindowDpi(HandleOf(*card)), dpi);
  EXPECT_EQ(backend::win32::SystemDpi(), GetDpiForSystem());
  ExpectScaledTo(*card, dpi);
  gui::ExpectFrameCentred(*card);
}

}  // namespace
