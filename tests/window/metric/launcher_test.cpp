// The conversion window opened from the launcher's first button: modal, the
// launcher blocked meanwhile, a fresh window each time.
#include <gtest/gtest.h>

#include "app/KelvoUUnit.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace {

using forms::testing::AcceptsInput;
using forms::testing::ActiveModalForm;
using forms::testing::Click;

using LauncherMetricTest = gui::LauncherTest;

TEST_F(LauncherMetricTest, EachPressOpensAFreshModalConversionWindow) {
  metric::TfrmDMCC* first = nullptr;
  gui::WhenModal([&](forms::TForm& form) {
    first = app::frmDMCC;
    EXPECT_EQ(&form, first);
    EXPECT_EQ(ActiveModalForm(), first);
    EXPECT_EQ(form.Owner(), &forms::Application());
    EXPECT_FALSE(AcceptsInput(*m_launcher->Button1));
    EXPECT_TRUE(AcceptsInput(*first->edFrom));
    // A click on the blocked launcher does nothing.
    Click(*m_launcher->Button3);
    Click(*m_launcher->Button4);
    EXPECT_EQ(forms::Application().ComponentCount(), 2);
    forms::testing::TypeText(*first->edFrom, "12");
    gui::CloseFromTitleBar(form);
  });
  Click(*m_launcher->Button1);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(AcceptsInput(*m_launcher->Button1));
  EXPECT_FALSE(forms::Application().Terminated());

  bool secondShown = false;
  gui::WhenModal([&](forms::TForm& form) {
    secondShown = true;
    EXPECT_NE(&form, first);
    EXPECT_EQ(app::frmDMCC, &form);
    EXPECT_EQ(forms::testing::VisibleText(*app::frmDMCC->edFrom), "");
    gui::CloseFromTitleBar(form);
  });
  Click(*m_launcher->Button1);
  EXPECT_TRUE(secondShown);
  // The closed instances stay with the application until the program ends.
  EXPECT_EQ(forms::Application().ComponentCount(), 3);
  EXPECT_EQ(first->edFrom->Text(), "12");
}

}  // namespace
