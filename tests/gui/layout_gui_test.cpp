// The windows' layouts as built: positions, sizes, captions, frames, and
// the native widgets placed accordingly.
#include <QWidget>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "gui_support.h"
#include "metric/dmcc.h"

namespace {

// The expected state of one control, with left and top relative to its parent. The pointers are
// borrowed, so the strings must outlive the entry.
struct Placed {
  const char* name;
  int left, top, width, height;
  const char* caption;
  int tabOrder;
};

// Compares a control twice, first by its own properties and then by the native widget behind it,
// so a value that is stored but never passed on to the widget is caught.
void ExpectPlaced(forms::TForm& form, const Placed& expected) {
  SCOPED_TRACE(expected.name);
  auto& control = gui::Find<forms::TControl>(form, expected.name);
  EXPECT_EQ(control.Left(), expected.left);
  EXPECT_EQ(control.Top(), expected.top);
  EXPECT_EQ(control.Width(), expected.width);
  EXPECT_EQ(control.Height(), expected.height);
  EXPECT_EQ(control.Caption(), expected.caption);
  // Tab order exists only on windowed controls; for others the expected tabOrder is ignored.
  if (auto* win = dynamic_cast<forms::TWinControl*>(&control)) {
    EXPECT_EQ(win->TabOrder(), expected.tabOrder);
  }
  const QWidget* widget = backend::qt::QtPeerBase::WidgetOf(control.Peer());
  // Leaves this helper only, not the calling test, but keeps the null pointer from being used
  // below.
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->pos(), QPoint(expected.left, expected.top));
  EXPECT_EQ(forms::testing::VisibleText(control), expected.caption);
}

// Indexed by the button's tag, four to a row as in the window. The spellings are the captions as
// shown and are compared exactly.
constexpr const char* kCaptions[24] = {
    "in to mm",    "mm to in",    "yd to m",           "m to yd",
    "mile to km",  "km to mile",  "acre to ha",        "ha to acre",
    "oz to g",     "g to oz",     "lb to kg",          "kg to lb",
    "stone to kg", "kg to stone", "UK gal to l",       "l to UK gal",
    "US gal to l", "l to US gal", "Farenheit to Cels", "Cels to Farenheit",
    "Hp to W",     "W to HP",     "cal to J",          "J to cal"};

QWidget* WindowOf(forms::TForm& form) { return backend::qt::QtPeerBase::WidgetOf(form.Peer()); }

using LayoutTest = gui::GuiTest;

TEST_F(LayoutTest, TheLauncher) {
  forms::Application().CreateForm(app::frmKelvoU);
  app::TfrmKelvoU& form = *app::frmKelvoU;
  form.Show();
  EXPECT_EQ(form.Caption(), "Kelvo Utilities 1.0");
  EXPECT_EQ(WindowOf(form)->size(), QSize(206, 195));
  // Equal minimum and maximum sizes are how a fixed-size window shows up in Qt.
  EXPECT_EQ(WindowOf(form)->minimumSize(), WindowOf(form)->maximumSize());  // bsSingle
  EXPECT_FALSE(WindowOf(form)->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(WindowOf(form)->windowFlags() & Qt::WindowMinimizeButtonHint);
  const Placed controls[] = {
      {"Button1", 10, 24, 190, 25, "Metric Conversion Callculator", 0},
      {"Button2", 10, 64, 190, 25, "Loan Repayment Calculator", 1},
      {"Button3", 10, 104, 190, 25, "Credit Card Validator", 2},
      {"Button4", 58, 158, 100, 25, "Exit", 3},
  };
  for (const Placed& control : controls) ExpectPlaced(form, control);
  EXPECT_EQ(form.Font().Name, "MS Sans Serif");
  // Checks the font at the native widget too, in pixels, so the figure does not depend on the
  // screen's resolution.
  EXPECT_EQ(WindowOf(form)->font().pixelSize(), 11);
}

// Builds the window directly, without the launcher, and shows it non-modally; the application owns
// it and the fixture's TearDown frees it.
TEST_F(LayoutTest, TheConversionWindow) {
  auto* form = new metric::TfrmDMCC(&forms::Application());
  form->Show();
  EXPECT_EQ(form->Caption(), "Kelvo Desktop Metric Conversion Calculator 1.0");
  EXPECT_EQ(WindowOf(*form)->size(), QSize(521, 321));
  EXPECT_NE(WindowOf(*form)->minimumSize(), WindowOf(*form)->maximumSize());  // resizable
  EXPECT_FALSE(WindowOf(*form)->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Label1 comes first in creation order, then the field and the buttons.
  EXPECT_EQ(form->Components(0), form->Label1);
  EXPECT_EQ(form->Components(1), form->edFrom);
  ExpectPlaced(*form, {"edFrom", 156, 35, 209, 21, "", 0});
  const forms::TFont& labelFont = form->Label1->Font();
  EXPECT_EQ(labelFont.Height, -12);
  EXPECT_EQ(labelFont.Style, std::set<forms::TFontStyle>{forms::TFontStyle::fsBold});
  EXPECT_EQ(form->Label1->Left(), 47);
  // An auto-sized label may be larger than designed, as its size follows the font at hand;
  // otherwise the size must match exactly.
  gui::ExpectDesignedSize(*form->Label1, 426, 13);
  for (int tag = 0; tag < 24; ++tag) {
    const std::string name = "BitBtn" + std::to_string(tag + 1);
    auto& button = gui::Find<forms::TBitBtn>(*form, name);
    EXPECT_EQ(form->Components(tag + 2), &button);
    EXPECT_EQ(button.Tag(), tag);
    EXPECT_EQ(button.ClassName(), "TBitBtn");
    // The buttons form a grid of 4 columns, 119 apart, and 6 rows, 40 apart. Tag 23 is column 3,
    // row 5: left 37 + 357 = 394, top 77 + 200 = 277. The tab order is tag + 1 because the field
    // holds 0.
    ExpectPlaced(*form, {name.c_str(), 37 + 119 * (tag % 4), 77 + 40 * (tag / 4), 90, 25,
                         kCaptions[tag], tag + 1});
  }
}

}  // namespace
