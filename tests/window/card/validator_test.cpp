// The validator window as designed, and "Validate" judging what was typed.
#include <gtest/gtest.h>

#include <string>

#include "card_window_fixture.h"
#include "layout_checks.h"

namespace card_test {
namespace {

using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

TEST_F(CardWindowTest, OpensSizeableWithoutMaximizeAnEmptyFieldFocusedAndNoVerdict) {
  EXPECT_EQ(forms::testing::VisibleText(*m_form), "Credit Card Validator");
  // The second argument separates the two kinds of frame: true here for a window the user can
  // resize, false in the launcher's test for its fixed one.
  gui::ExpectTitleBarWithoutMaximize(*m_form, true);
  // Sixteen digit positions. An empty one reads as a space in Text() and shows as an underscore.
  EXPECT_EQ(Field().EditMask(), "0000000000000000;1;_");
  EXPECT_EQ(Shown(), kUnderscores);
  EXPECT_EQ(FocusedControl(), m_form->edCCN);
  EXPECT_EQ(forms::testing::VisibleText(*m_form->Label1), "Input the credit card number");
  EXPECT_EQ(forms::testing::AccessibleName(*m_form->edCCN), "Input the credit card number");
  EXPECT_EQ(Verdict(), "");
}

TEST_F(CardWindowTest, NativeControlsSitWhereTheComponentsAreAndTabReadsInOrder) {
  gui::ExpectNativeBoundsAsComponents(*m_form);
  // The status bar lies along the bottom edge, the whole width.
  const forms::testing::Rect bar = forms::testing::NativeBounds(*m_form->StatusBar1);
  EXPECT_EQ(bar.top + bar.height, m_form->ClientHeight());
  EXPECT_EQ(bar.width, m_form->ClientWidth());
  EXPECT_EQ(gui::TabStopsInReadingOrder(*m_form),
            (std::vector<std::string>{"edCCN", "Button1", "Button2"}));
  EXPECT_EQ(gui::TabCycle(*m_form), gui::TabRound(*m_form, gui::TabStopsInReadingOrder(*m_form)));
}

TEST_F(CardWindowTest, JudgesTheNumberTypedInFull) {
  struct Case {
    const char* typed;
    std::string_view verdict;
  };
  // The numbers differ only in the last digit. Doubling every second digit from the left gives 8 +
  // 14 + 8 = 30 for the first, a multiple of ten, and 31 for the second.
  const Case cases[] = {
      {"4111111111111111", kValidText},
      {"4111111111111112", kInvalidText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Empties the sixteen positions, as digits typed into a full field have no place.
    Field().SetText("");
    Type(c.typed);
    EXPECT_EQ(Field().Text(), c.typed);
    Validate();
    EXPECT_EQ(Verdict(), c.verdict);
  }
  EXPECT_TRUE(recorder.Messages().empty());
}

// Clicking the button leaves the field, but an unedited field is not refused, so the click lands
// and the blanks are judged.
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
  PressKey(Key::End);
  // End has put the cursor behind the last digit, so this removes that one alone and the 2 takes
  // its place.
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
  // Enter goes to whichever control has the focus, so the test stops here if Tab went elsewhere.
  ASSERT_EQ(FocusedControl(), m_form->Button1);
  PressKey(Key::Enter);
  EXPECT_EQ(Verdict(), kValidText);

  PressKey(Key::Tab);
  ASSERT_EQ(FocusedControl(), m_form->Button2);
  PressKey(Key::Enter);
  EXPECT_FALSE(m_form->Visible());
}

TEST_F(CardWindowTest, CheckUsesNoWindowState) {
  // The window's own number field plays no part.
  Type("4111111111111112");
  // The field holds a number that fails, so true can only come from the argument, spaces included.
  EXPECT_TRUE(m_form->IsValidCardNumber("4111 1111 1111 1111"));
  EXPECT_FALSE(m_form->IsValidCardNumber(kBlanks));
}

}  // namespace
}  // namespace card_test
