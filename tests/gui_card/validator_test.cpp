// The validator window as designed, and "Validate" judging what was typed.
#include <gtest/gtest.h>

#include <string>

#include "card_window_fixture.h"

namespace card_test {
namespace {

using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

// Drives the card validator window as a user would and reads the result back from its status bar.
// The fixture's helpers type into the masked number field, press "Validate" and fetch the verdict,
// so a test runs in that order: type, validate, compare. The verdict is a snapshot taken by the
// button, not a live view of the field. Some tests judge one window repeatedly, so they clear or
// edit the field between rounds.
TEST_F(CardWindowTest, OpensAsDesigned) {
  EXPECT_EQ(m_form->Caption(), "Credit Card Validator");
  EXPECT_EQ(m_form->ClientWidth(), 375);
  EXPECT_EQ(m_form->ClientHeight(), 146);
  EXPECT_EQ(m_form->BorderStyle(), forms::TBorderStyle::bsSizeable);
  EXPECT_EQ(m_form->BorderIcons(),
            (forms::TBorderIcons{forms::TBorderIcon::biSystemMenu, forms::TBorderIcon::biMinimize}));
  EXPECT_EQ(m_form->Position(), forms::TPosition::poDesktopCenter);

  struct Placed {
    const forms::TControl* control;
    int left, top, width, height;
    std::string caption;
  };
  const Placed controls[] = {
      {m_form->Label1, 121, 8, 133, 13, "Input the credit card number"},
      {m_form->edCCN, 32, 34, 154, 21, kBlanks},
      {m_form->Button1, 216, 32, 121, 25, "Validate"},
      {m_form->Button2, 158, 88, 75, 25, "Exit"},
      {m_form->StatusBar1, 0, 127, 375, 19, ""},
  };
  for (const Placed& c : controls) {
    SCOPED_TRACE(c.control->Name());
    EXPECT_EQ(c.control->Left(), c.left);
    EXPECT_EQ(c.control->Top(), c.top);
    gui::ExpectDesignedSize(*c.control, c.width, c.height);
    EXPECT_EQ(c.control->Caption(), c.caption);
  }
  EXPECT_EQ(m_form->edCCN->TabOrder(), 0);
  EXPECT_EQ(m_form->Button1->TabOrder(), 1);
  EXPECT_EQ(m_form->Button2->TabOrder(), 2);

  // Sixteen required digits, literals saved with the text, and an underscore for a blank; the
  // length of 16 follows from the mask.
  EXPECT_EQ(Field().EditMask(), "0000000000000000;1;_");
  EXPECT_EQ(Field().MaxLength(), 16);
  EXPECT_EQ(Shown(), kUnderscores);
  EXPECT_EQ(FocusedControl(), m_form->edCCN);

  // An assertion, because the next line indexes panel 0.
  ASSERT_EQ(m_form->StatusBar1->Panels().Count(), 1);
  EXPECT_EQ(m_form->StatusBar1->Panels()[0].Width(), 50);
  EXPECT_EQ(Verdict(), "");
}

TEST_F(CardWindowTest, JudgesTheNumberTypedInFull) {
  struct Case {
    const char* typed;
    std::string_view verdict;
  };
  // The Luhn sum of the first number is 8 + 7*2 + 8*1 = 30, which 10 divides; the last digit 2
  // makes it 31.
  const Case cases[] = {
      {"4111111111111111", kValidText},
      {"4111111111111112", kInvalidText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The window is shared by both rounds, so the first number must go before the second is typed.
    Field().SetText("");
    Type(c.typed);
    EXPECT_EQ(Field().Text(), c.typed);
    Validate();
    EXPECT_EQ(Verdict(), c.verdict);
  }
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(CardWindowTest, UntouchedFieldIsInvalid) {
  Validate();
  EXPECT_EQ(Field().Text(), kBlanks);
  EXPECT_EQ(Verdict(), kInvalidText);
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(CardWindowTest, VerdictStaysUntilTheNextValidate) {
  Type("4111111111111111");
  Validate();
  ASSERT_EQ(Verdict(), kValidText);

  Field().SetFocus();
  // End puts the caret after the sixteenth digit, so Backspace blanks only that one and the 2
  // takes its place.
  PressKey(Key::End);
  PressKey(Key::Backspace);
  Type("2");
  EXPECT_EQ(Field().Text(), "4111111111111112");
  EXPECT_EQ(Verdict(), kValidText);

  Validate();
  EXPECT_EQ(Verdict(), kInvalidText);
}

TEST_F(CardWindowTest, ValidateAndExitByKeyboard) {
  Type("4111111111111111");
  PressKey(Key::Tab);
  ASSERT_EQ(FocusedControl(), m_form->Button1);
  PressKey(Key::Enter);
  EXPECT_EQ(Verdict(), kValidText);

  // Enter leaves the focus on Button1, so one Tab is enough to reach Button2.
  PressKey(Key::Tab);
  ASSERT_EQ(FocusedControl(), m_form->Button2);
  PressKey(Key::Enter);
  EXPECT_FALSE(m_form->Visible());
}

TEST_F(CardWindowTest, CheckUsesNoWindowState) {
  // The window's own number field plays no part.
  Type("4111111111111112");
  EXPECT_TRUE(m_form->IsValidCardNumber("4111 1111 1111 1111"));
  EXPECT_FALSE(m_form->IsValidCardNumber(kBlanks));
}

}  // namespace
}  // namespace card_test
