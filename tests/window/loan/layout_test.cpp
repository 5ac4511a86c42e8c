// The loan window as built, checked against what it must do rather than
// against its layout file: each frequency's Tag is the number of periods a
// year its caption names, the native controls sit where the components are,
// Tab follows the reading order, and the window opens as designed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "forms/edit.h"
#include "forms/ws/label.h"
#include "layout_checks.h"
#include "loan_window_fixture.h"

namespace loan_test {
namespace {

using forms::testing::VisibleText;

TEST_F(LoanWindowTest, EachFrequencysTagIsThePeriodsAYearItsCaptionNames) {
  // Periods a year, from what the words mean.
  const std::map<std::string, int> periods = {
      {"yearly", 1},       {"six monthly", 2},    {"four monthly", 3}, {"quarterly", 4},
      {"bimonthly", 6},    {"monthly", 12},       {"twice monthly", 24}, {"fortnightly", 26},
      {"weekly", 52},      {"daily", 365}};
  std::set<std::string> seen;
  for (const forms::TRadioButton* button : m_form->RadioButton1->Group()) {
    const std::string caption = VisibleText(*button);
    SCOPED_TRACE(caption);
    ASSERT_EQ(periods.count(caption), 1u);
    EXPECT_EQ(button->Tag(), periods.at(caption));
    seen.insert(caption);
  }
  EXPECT_EQ(seen.size(), periods.size());
}

TEST_F(LoanWindowTest, NativeControlsSitWhereTheComponentsAreAndTabReadsInOrder) {
  gui::ExpectNativeBoundsAsComponents(*m_form);
  EXPECT_EQ(gui::TabStopsInReadingOrder(*m_form),
            (std::vector<std::string>{"edPrincipal", "edRate", "edTerm", "RadioButton1",
                                      "btnCalculate", "Button1"}));
  EXPECT_EQ(gui::TabCycle(*m_form), gui::TabRound(*m_form, gui::TabStopsInReadingOrder(*m_form)));
}

TEST_F(LoanWindowTest, OpensFixedWithoutMaximizeYearlyCheckedAndTheResultDisplayOnly) {
  EXPECT_EQ(VisibleText(*m_form), "Kelvo Loan Repayment Calculator");
  gui::ExpectTitleBarWithoutMaximize(*m_form, false);
  for (const forms::TRadioButton* button : m_form->RadioButton1->Group()) {
    EXPECT_EQ(forms::testing::ShownChecked(*button), button == m_form->RadioButton1) << button->Name();
  }
  for (const forms::TEdit* field : {m_form->edPrincipal, m_form->edRate, m_form->edTerm, m_form->edResult}) {
    EXPECT_EQ(VisibleText(*field), "") << field->Name();
  }
  EXPECT_FALSE(forms::testing::AcceptsInput(*m_form->edResult));
  EXPECT_TRUE(forms::testing::AcceptsInput(*m_form->edPrincipal));
  EXPECT_EQ(forms::testing::FocusedControl(), m_form->edPrincipal);
}

// The long rate label keeps its designed size and wraps onto two lines
// instead of growing over the rate field.
TEST_F(LoanWindowTest, RateLabelWrapsWithinItsDesignedSize) {
  const forms::TLabel& label = *m_form->Label2;
  EXPECT_EQ(VisibleText(label), "Nominal Annual Interest Rate");
  const auto* window = dynamic_cast<const forms::ws::WSWinControl*>(m_form->Peer());
  ASSERT_NE(window, nullptr);
  const forms::ws::NativeSize wrapped =
      window->MeasureText(label.Caption(), forms::ToNativeFont(label.Font()), true, label.Width());
  EXPECT_LE(wrapped.height, label.Height());
  EXPECT_LE(wrapped.width, label.Width());
  const forms::testing::Rect shown = forms::testing::NativeBounds(label);
  EXPECT_LT(shown.left + shown.width, m_form->edRate->Left());
}

}  // namespace
}  // namespace loan_test
