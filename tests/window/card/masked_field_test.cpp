// The masked number field in the window: what typing and paste put in it,
// its refusal to be left while edited and incomplete, and Escape.
#include <gtest/gtest.h>

#include <string>

#include "card_window_fixture.h"

namespace card_test {
namespace {

using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

using forms::testing::Paste;

// One keystroke into the focused field, without the test seam's move to the
// end of the text first.
void Keystroke(char c) { forms::testing::TypeKeys(std::string(1, c)); }

TEST_F(CardWindowTest, TypingTakesDigitsOnly) {
  Type("41a1-1 1");
  EXPECT_EQ(Shown(), "41111___________");
  EXPECT_EQ(Field().Text(), "41111" + std::string(11, ' '));
  Type("22222222222");
  Type("9");  // a seventeenth digit has no place
  EXPECT_EQ(Field().Text(), "4111122222222222");
}

TEST_F(CardWindowTest, PasteKeepsTheDigits) {
  struct Case {
    const char* clipboard;
    std::string text;
  };
  const Case cases[] = {
      {"4111 1111 1111 1111", "4111111111111111"},
      {"card: 4111-1111", "41111111" + std::string(8, ' ')},
      {"no digits", kBlanks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    Field().SetText("");
    Field().SetFocus();
    Paste(c.clipboard);
    EXPECT_EQ(Field().Text(), c.text);
  }
  Validate();
  EXPECT_EQ(Verdict(), kInvalidText);
  Field().SetText("");
  Field().SetFocus();
  Paste("4111 1111 1111 1111");
  Validate();
  EXPECT_EQ(Verdict(), kValidText);
}

TEST_F(CardWindowTest, LeavingAnIncompleteEditIsRefused) {
  Type("4111");
  PressKey(Key::Tab);
  ExpectRefusals(1);
  EXPECT_EQ(FocusedControl(), m_form->edCCN);
  EXPECT_EQ(Field().SelStart(), 4);
  EXPECT_EQ(Field().SelLength(), 0);
  EXPECT_EQ(Shown(), "4111____________");

  // The field keeps refusing until it is complete or Escape abandons it.
  gui::PressKeyPastFrame(Key::ShiftTab);
  ExpectRefusals(2);
  EXPECT_EQ(FocusedControl(), m_form->edCCN);
}

TEST_F(CardWindowTest, ClickingAwayFromAnIncompleteEditIsRefused) {
  Type("4111");
  Validate();
  ExpectRefusals(1);
  EXPECT_EQ(FocusedControl(), m_form->edCCN);
  EXPECT_EQ(Verdict(), "") << "the click that was refused must not land";

  PressKey(Key::Escape);
  Validate();
  EXPECT_EQ(Verdict(), kInvalidText);
  ExpectRefusals(1);
}

// The field is wider than its sixteen positions: a click in its middle lies
// beyond the text, and the digits typed next must still start the number.
TEST_F(CardWindowTest, AClickInTheEmptyFieldThenSixteenDigitsIsAValidNumber) {
  forms::testing::Click(Field());
  EXPECT_EQ(Field().SelStart(), 0);
  forms::testing::TypeKeys("4111111111111111");
  EXPECT_EQ(Field().Text(), "4111111111111111");
  Validate();
  ExpectRefusals(0);
  EXPECT_EQ(Verdict(), kValidText);
}

TEST_F(CardWindowTest, EnterInAnIncompleteEditIsRefused) {
  Type("4111111111111111");
  PressKey(Key::Home);
  PressKey(Key::Right);
  PressKey(Key::Delete);
  PressKey(Key::End);
  PressKey(Key::Enter);
  ExpectRefusals(1);
  // The cursor goes to the first empty position.
  EXPECT_EQ(Field().SelStart(), 1);
  EXPECT_EQ(Field().Text(), "4 11111111111111");
}

TEST_F(CardWindowTest, UneditedOrCompleteFieldLeavesFreely) {
  PressKey(Key::Tab);  // untouched
  EXPECT_EQ(FocusedControl(), m_form->Button1);
  Type("4111111111111112");
  PressKey(Key::Tab);
  EXPECT_EQ(FocusedControl(), m_form->Button1);
  ExpectRefusals(0);
}

TEST_F(CardWindowTest, EscapeAbandonsTheEditAndLeavingWorksAgain) {
  Type("4111");
  PressKey(Key::Tab);
  ExpectRefusals(1);
  PressKey(Key::Escape);
  EXPECT_EQ(Field().Text(), kBlanks);
  EXPECT_EQ(Shown(), kUnderscores);
  EXPECT_FALSE(Field().Modified());
  PressKey(Key::Tab);
  EXPECT_EQ(FocusedControl(), m_form->Button1);
  ExpectRefusals(1);
}

TEST_F(CardWindowTest, EscapeRestoresTheTextFromWhenTheFocusMovedIn) {
  Type("4111111111111111");
  PressKey(Key::Tab);
  PressKey(Key::ShiftTab);  // back in: the whole number is selected
  ASSERT_EQ(FocusedControl(), m_form->edCCN);
  PressKey(Key::Backspace);
  EXPECT_EQ(Field().Text(), kBlanks);
  PressKey(Key::Tab);
  ExpectRefusals(1);
  // Being taken back after the refusal is not moving in: Escape still goes
  // back to the number from before the edit.
  Type("9");
  PressKey(Key::Escape);
  EXPECT_EQ(Field().Text(), "4111111111111111");
  PressKey(Key::Tab);
  EXPECT_EQ(FocusedControl(), m_form->Button1);
  ExpectRefusals(1);
}

TEST_F(CardWindowTest, EscapeInAnUneditedFieldChangesNothing) {
  Type("4111111111111111");
  PressKey(Key::Tab);
  PressKey(Key::ShiftTab);
  PressKey(Key::Escape);
  EXPECT_EQ(Field().Text(), "4111111111111111");
  EXPECT_TRUE(m_form->Visible());
}

TEST_F(CardWindowTest, TypingOverTheWholeSelectionReplacesIt) {
  Type("4111111111111111");
  PressKey(Key::Tab);
  PressKey(Key::ShiftTab);
  Keystroke('5');
  EXPECT_EQ(Field().Text(), "5" + std::string(15, ' '));
  EXPECT_EQ(Shown(), "5_______________");
}

}  // namespace
}  // namespace card_test
