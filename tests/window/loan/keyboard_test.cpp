// Keyboard use of the loan window: the tab chain through the fields, one
// stop for the frequency group (on its checked button), the buttons; the
// arrow keys within the group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan_window_fixture.h"

namespace loan_test {
namespace {

using forms::TWinControl;
using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

// The controls that the focus visits when key is pressed once per entry
// (and once more at the window's frame, where that is a stop).
std::vector<TWinControl*> Walk(Key key, std::size_t steps) {
  std::vector<TWinControl*> visited;
  for (std::size_t i = 0; i < steps; ++i) {
    gui::PressKeyPastFrame(key);
    visited.push_back(FocusedControl());
  }
  return visited;
}

TEST_F(LoanWindowTest, TabVisitsFieldsCheckedFrequencyAndButtons) {
  // The window opens with the focus in the first field.
  ASSERT_EQ(FocusedControl(), m_form->edPrincipal);
  // edResult is disabled and so never in the chain.
  EXPECT_EQ(Walk(Key::Tab, 6),
            (std::vector<TWinControl*>{m_form->edRate, m_form->edTerm, m_form->RadioButton1,
                                       m_form->btnCalculate, m_form->Button1, m_form->edPrincipal}));
  EXPECT_EQ(Walk(Key::ShiftTab, 3),
            (std::vector<TWinControl*>{m_form->Button1, m_form->btnCalculate, m_form->RadioButton1}));

  forms::testing::Click(*m_form->RadioButton9);
  m_form->edTerm->SetFocus();
  forms::testing::ProcessEvents();
  EXPECT_EQ(Walk(Key::Tab, 2),
            (std::vector<TWinControl*>{m_form->RadioButton9, m_form->btnCalculate}));
}

TEST_F(LoanWindowTest, ArrowKeysMoveAndCheckWithinTheGroup) {
  const std::vector<forms::TRadioButton*> group = {
      m_form->RadioButton1, m_form->RadioButton2, m_form->RadioButton3, m_form->RadioButton4,
      m_form->RadioButton5, m_form->RadioButton6, m_form->RadioButton7, m_form->RadioButton8,
      m_form->RadioButton9, m_form->RadioButton10};
  struct Step {
    Key key;
    forms::TRadioButton* lands;
  };
  const Step steps[] = {
      {Key::Down, m_form->RadioButton2}, {Key::Right, m_form->RadioButton3},
      {Key::Up, m_form->RadioButton2},   {Key::Left, m_form->RadioButton1},
      {Key::Up, m_form->RadioButton10},  // wraps round to "daily"
  };
  m_form->RadioButton1->SetFocus();
  forms::testing::ProcessEvents();
  for (const Step& step : steps) {
    PressKey(step.key);
    SCOPED_TRACE(step.lands->Name());
    EXPECT_EQ(FocusedControl(), step.lands);
    for (const forms::TRadioButton* button : group) {
      EXPECT_EQ(button->Checked(), button == step.lands) << button->Name();
    }
  }

  // The whole calculation by keyboard: "daily" is now checked.
  Fill("1000", "12", "1");
  PressKey(Key::Tab);  // from the term to the group
  EXPECT_EQ(FocusedControl(), m_form->RadioButton10);
  PressKey(Key::Tab);
  ASSERT_EQ(FocusedControl(), m_form->btnCalculate);
  PressKey(Key::Enter);
  EXPECT_EQ(Result(), "2.91");
  ExpectBoxes({});
}

}  // namespace
}  // namespace loan_test
