// The launcher as built: a fixed frame without maximize, the native
// controls where the components are, Tab in reading order, its captions.
#include "app/KelvoUUnit.h"
#include "window_support.h"
#include "layout_checks.h"

namespace {

using forms::testing::VisibleText;
using LayoutTest = gui::GuiTest;

TEST_F(LayoutTest, TheLauncher) {
  forms::Application().CreateForm(app::frmKelvoU);
  app::TfrmKelvoU& form = *app::frmKelvoU;
  form.Show();
  forms::testing::ProcessEvents();
  EXPECT_EQ(VisibleText(form), "Kelvo Utilities 1.0");
  gui::ExpectTitleBarWithoutMaximize(form, false);
  gui::ExpectNativeBoundsAsComponents(form);
  EXPECT_EQ(gui::TabStopsInReadingOrder(form),
            (std::vector<std::string>{"Button1", "Button2", "Button3", "Button4"}));
  EXPECT_EQ(gui::TabCycle(form), gui::TabRound(form, gui::TabStopsInReadingOrder(form)));
  EXPECT_EQ(VisibleText(*form.Button1), "Metric Conversion Callculator");
  EXPECT_EQ(VisibleText(*form.Button2), "Loan Repayment Calculator");
  EXPECT_EQ(VisibleText(*form.Button3), "Credit Card Validator");
  EXPECT_EQ(VisibleText(*form.Button4), "Exit");
  EXPECT_EQ(forms::testing::FocusedControl(), form.Button1);
}

}  // namespace
