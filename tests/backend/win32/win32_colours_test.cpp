// The windows in the system colours: every window, its controls, the status
// bar, the masked field and the message boxes are painted with the user's
// button face and each text in a colour that reads on what it is drawn on,
// under the prefix's own colours and under contrast themes, from the start
// and when the colours change while the windows are open. Each text is
// measured on the screen, against what is behind it, by WCAG 2's contrast
// ratio; 4.5:1 is the least WCAG allows for text this size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/KelvoUUnit.h"
#include "backend/win32/win32_testing.h"
#include "card/CredCardUnit.h"
#include "forms/dialogs.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "colour_checks.h"
#include "window_support.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace {

using backend::win32::IsClass;
using backend::win32::Scale;
using backend::win32::WindowText;

using gui::kLeastTextContrast;

double Contrast(COLORREF one, COLORREF other) {
  return gui::Contrast({GetRValue(one), GetGValue(one), GetBValue(one)},
                       {GetRValue(other), GetGValue(other), GetBValue(other)});
}

std::string Name(COLORREF colour) {
  char name[8];
  std::snprintf(name, sizeof name, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return name;
}

// A window's client area as it is on the screen, children included.
class Picture {
 public:
  explicit Picture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, -m_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, m_width, m_height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < m_width * m_height; ++i) {
      m_pixels.push_back(RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
  }

  // The commonest colour within area: what the text there is drawn on.
  COLORREF Commonest(const RECT& area) const {
    std::map<COLORREF, int> counts;
    Each(area, [&](COLORREF pixel) { ++counts[pixel]; });
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    return commonest != counts.end() ? commonest->first : CLR_INVALID;
  }

  // The text's contrast with background: a glyph's edges are blends of the
  // two, so its own colour is the pixel furthest from the background.
  double HighestContrast(const RECT& area, COLORREF background) const {
    double highest = 1;
    Each(area, [&](COLORREF pixel) { highest = std::max(highest, Contrast(pixel, background)); });
    return highest;
  }

 private:
  template <class Visit>
  void Each(const RECT& area, Visit visit) const {
    for (int y = std::max(0L, area.top); y < std::min<LONG>(m_height, area.bottom); ++y) {
      for (int x = std::max(0L, area.left); x < std::min<LONG>(m_width, area.right); ++x) {
        visit(m_pixels[static_cast<std::size_t>(y * m_width + x)]);
      }
    }
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<COLORREF> m_pixels;
};

// One text as drawn: whose, its contrast with what is behind it, and
// whether its control is disabled (WCAG leaves inactive controls out).
struct Reading {
  std::string text;
  double contrast = 0;
  bool disabled = false;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
  return out << reading.text << " at " << std::fixed << std::setprecision(2) << reading.contrast << ":1";
}

// Where a control draws its text, in window's client coordinates: a
// rectangle of the control's client area without the borders, focus
// rectangle and check mark drawn around it.
struct TextArea {
  std::string name;
  RECT area;
  bool disabled;
};

std::string NameOf(HWND control) {
  if (const forms::TControl* component = forms::testing::ControlOf(control);
      component != nullptr && forms::testing::HandleOf(*component) == control) {
    return component->Name();
  }
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  return backend::win32::FromWide(name) + " \"" + WindowText(control) + "\"";
}

RECT InWindow(HWND control, RECT area, HWND window) {
  MapWindowPoints(control, window, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

RECT Inset(RECT area, int left, int others) {
  return RECT{area.left + left, area.top + others, area.right - others, area.bottom - others};
}

// The parts of a status bar that show a text.
void AddStatusParts(HWND bar, HWND window, UINT dpi, std::vector<TextArea>& areas) {
  const auto parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
  for (int i = 0; i < parts; ++i) {
    if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, i, 0)) == 0) continue;
    RECT part{};
    SendMessageW(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&part));
    areas.push_back({NameOf(bar) + " part " + std::to_string(i),
                     InWindow(bar, Inset(part, Scale(3, dpi), Scale(3, dpi)), window), false});
  }
}

// Every place in window that shows a text: labels, buttons, radio buttons,
// fields and status bar parts with something in them.
std::vector<TextArea> TextAreas(HWND window) {
  std::vector<TextArea> areas;
  const UINT dpi = backend::win32::DpiOf(window);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    const bool disabled = !IsWindowEnabled(child);
    RECT client{};
    GetClientRect(child, &client);
    if (IsClass(child, STATUSCLASSNAMEW)) {
      AddStatusParts(child, window, dpi, areas);
      continue;
    }
    if (WindowText(child).empty()) continue;
    if (IsClass(child, L"Static") && (style & SS_TYPEMASK) != SS_ICON) {
      areas.push_back({NameOf(child), InWindow(child, client, window), disabled});
    } else if (IsClass(child, L"Edit")) {
      areas.push_back({NameOf(child), InWindow(child, Inset(client, 1, 1), window), disabled});
    } else if (IsClass(child, L"Button") && (style & BS_TYPEMASK) == BS_RADIOBUTTON) {
      const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + Scale(2, dpi);
      areas.push_back({NameOf(child), InWindow(child, Inset(client, mark, Scale(1, dpi)), window), disabled});
    } else if (IsClass(child, L"Button")) {
      areas.push_back({NameOf(child), InWindow(child, Inset(client, Scale(5, dpi), Scale(5, dpi)), window), disabled});
    }
  }
  return areas;
}

// Every text in window as it is on the screen now. A field's caret is
// hidden meanwhile: it is no text.
std::vector<Reading> Texts(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HideCaret(nullptr);
  const Picture picture(window);
  ShowCaret(nullptr);
  std::vector<Reading> readings;
  for (const TextArea& text : TextAreas(window)) {
    const COLORREF background = picture.Commonest(text.area);
    readings.push_back({text.name, picture.HighestContrast(text.area, background), text.disabled});
  }
  return readings;
}

// The lowest reading among the enabled (or the disabled) controls' texts.
std::optional<Reading> Lowest(const std::vector<Reading>& readings, bool disabled) {
  std::optional<Reading> lowest;
  for (const Reading& reading : readings) {
    if (reading.disabled == disabled && (!lowest || reading.contrast < lowest->contrast)) lowest = reading;
  }
  return lowest;
}

// Every enabled control's text reaches 4.5:1. The lowest readings are
// printed: a disabled control's (the loan window's result field, drawn in
// the system's grey text colour) is measured but not held to it.
void ExpectLegible(const std::string& where, const std::vector<Reading>& texts) {
  const std::optional<Reading> lowest = Lowest(texts, false);
  ASSERT_TRUE(lowest) << where << ": no text found";
  EXPECT_GE(lowest->contrast, kLeastTextContrast) << where << ": " << *lowest;
  std::ostringstream line;
  line << "lowest contrast, " << where << ": " << *lowest;
  if (const std::optional<Reading> disabled = Lowest(texts, true)) line << "; disabled " << *disabled;
  std::printf("%s\n", line.str().c_str());
}

// The face the window is painted with as the user sees it: the commonest
// colour of its client area.
std::string Face(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return Name(Picture(window).Commonest(client));
}

std::string SystemFace() { return Name(GetSysColor(COLOR_BTNFACE)); }

// A colour scheme as Windows keeps it: the system colours it sets.
using Scheme = std::vector<std::pair<int, COLORREF>>;

// Windows 10's "High Contrast Black" and "High Contrast White", and a
// contrast theme of the user's own whose buttons are the reverse of its
// page (white buttons with black text on black with white text), where
// text drawn on the button face in the page's text colour disappears.
const Scheme kHighContrastBlack{{COLOR_WINDOW, RGB(0, 0, 0)},         {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
                                {COLOR_BTNFACE, RGB(0, 0, 0)},        {COLOR_BTNTEXT, RGB(255, 255, 255)},
                                {COLOR_GRAYTEXT, RGB(63, 242, 63)},   {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
                                {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},  {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                                {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}};
const Scheme kHighContrastWhite{{COLOR_WINDOW, RGB(255, 255, 255)},   {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                                {COLOR_BTNFACE, RGB(255, 255, 255)},  {COLOR_BTNTEXT, RGB(0, 0, 0)},
                                {COLOR_GRAYTEXT, RGB(96, 0, 0)},      {COLOR_HIGHLIGHT, RGB(55, 0, 110)},
                                {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                                {COLOR_BTNHIGHLIGHT, RGB(0, 0, 0)}};
const Scheme kReversedButtons{{COLOR_WINDOW, RGB(0, 0, 0)},           {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
                              {COLOR_BTNFACE, RGB(255, 255, 255)},    {COLOR_BTNTEXT, RGB(0, 0, 0)},
                              {COLOR_GRAYTEXT, RGB(96, 96, 96)},      {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
                              {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                              {COLOR_BTNHIGHLIGHT, RGB(0, 0, 0)}};

struct NamedScheme {
  const char* name;
  const Scheme* colours;  // null: the colours the program started with
};

HWND HandleOf(const forms::TForm& form) { return forms::testing::HandleOf(form); }

using gui::RealMessageBoxes;

// A message box's face and texts, read while it is shown.
std::pair<std::string, std::vector<Reading>> MessageBoxFaceAndTexts() {
  RealMessageBoxes real;
  std::pair<std::string, std::vector<Reading>> seen;
  forms::testing::AnswerNextMessageBox(forms::testing::Key::Enter, [&](const auto&) {
    HWND box = forms::testing::ShownMessageBox();
    seen = {Face(box), Texts(box)};
  });
  forms::ShowMessage("Enter please nonzero value for Principal");
  return seen;
}

class Win32ColoursTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Windows draws no visual styles under a contrast theme; Wine has no
    // contrast themes (SPI_SETHIGHCONTRAST fails) and keeps the prefix's
    // style, whose status bar paints its own face under the system's text
    // colour. These cases run in sessions without one (backend.win32.colours).
    if (IsThemeActive()) GTEST_SKIP() << "the prefix has a visual style";
    for (int index = 0; index <= COLOR_MENUBAR; ++index) m_started.emplace_back(index, GetSysColor(index));
  }
  void TearDown() override {
    if (!m_started.empty()) Use(m_started);
    GuiTest::TearDown();
  }

  // Sets the system colours as the display settings do: Windows tells every
  // window (WM_SYSCOLORCHANGE) and repaints them.
  static void Use(const Scheme& scheme) {
    std::vector<int> indexes;
    std::vector<COLORREF> colours;
    for (const auto& [index, colour] : scheme) {
      indexes.push_back(index);
      colours.push_back(colour);
    }
    ASSERT_TRUE(SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data()));
    forms::testing::ProcessEvents();
  }
  void Use(const NamedScheme& scheme) { Use(scheme.colours != nullptr ? *scheme.colours : m_started); }

  // Each window of windows, and a message box, in the face of the system
  // colours with every text legible.
  static void ExpectInSystemColours(const std::string& scheme, const std::vector<forms::TForm*>& windows) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const std::string where = scheme + ", " + gui::WindowsWithTheirTexts()[i].name;
      SCOPED_TRACE(where);
      HWND hwnd = HandleOf(*windows[i]);
      EXPECT_EQ(Face(hwnd), SystemFace());
      ExpectLegible(where, Texts(hwnd));
    }
    const auto [face, texts] = MessageBoxFaceAndTexts();
    EXPECT_EQ(face, SystemFace());
    ExpectLegible(scheme + ", message box", texts);
  }

  static std::vector<forms::TForm*> OpenEveryWindow() {
    std::vector<forms::TForm*> windows;
    for (const gui::TextWindow& kind : gui::WindowsWithTheirTexts()) windows.push_back(kind.open());
    return windows;
  }

 private:
  Scheme m_started;
};

TEST(ContrastTest, MeasuresAsWcagDoes) {
  EXPECT_NEAR(Contrast(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)), 4.54, 0.005);
  EXPECT_NEAR(Contrast(RGB(255, 255, 255), RGB(0x76, 0x76, 0x76)), 4.54, 0.005);
}

class Win32SchemeTest : public Win32ColoursTest, public ::testing::WithParamInterface<NamedScheme> {};

// The scheme set before the windows open.
TEST_P(Win32SchemeTest, EveryTextIsLegibleOnTheFaceItIsDrawnOn) {
  Use(GetParam());
  ExpectInSystemColours(GetParam().name, OpenEveryWindow());
}

INSTANTIATE_TEST_SUITE_P(Schemes, Win32SchemeTest,
                         ::testing::Values(NamedScheme{"Started", nullptr},
                                           NamedScheme{"HighContrastBlack", &kHighContrastBlack},
                                           NamedScheme{"HighContrastWhite", &kHighContrastWhite},
                                           NamedScheme{"ReversedButtons", &kReversedButtons}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32ColoursTest, OpenWindowsTakeColoursChangedWhileTheyAreShown) {
  const std::vector<forms::TForm*> windows = OpenEveryWindow();
  for (const NamedScheme& scheme : {NamedScheme{"HighContrastBlack", &kHighContrastBlack},
                                    NamedScheme{"ReversedButtons", &kReversedButtons},
                                    NamedScheme{"Started", nullptr}}) {
    Use(scheme);
    ExpectInSystemColours(std::string("live ") + scheme.name, windows);
  }
}

// The colours the program starts with: the prefix's own in
// backend.win32.colours, a contrast theme written into the registry
// beforehand in backend.win32.contrast_theme.
TEST_F(Win32ColoursTest, EveryWindowTakesTheColoursTheProgramStartsWith) {
  const char* expected = std::getenv("KELVO_EXPECT_FACE");
  ASSERT_NE(expected, nullptr) << "KELVO_EXPECT_FACE names the face the windows should have";
  EXPECT_EQ(SystemFace(), expected);
  ExpectInSystemColours("started", OpenEveryWindow());
}

}  // namespace
