// The conversion window driven as a user would: type into the field, press
// the direction buttons, read the field and the message boxes.
#include "conversion_window_fixture.h"

namespace {

using metric_test::DmccTest;
using forms::testing::Click;
using forms::testing::PressKey;
using forms::testing::TypeText;
using forms::testing::VisibleText;
using forms::ws::MessageKind;

// Compared as a whole with the recorded text, so every character counts, including the space that
// keeps the two joined literals apart.
constexpr const char* kNotANumber =
    "Sorry, but you insert a non-digital value (maybe some string). Correct this please and try "
    "again";


// The second press converts what the first one wrote: 12 * 25.4 = 304.8, then 304.8 / 25.4 = 12.
// Each result must therefore be readable as the next input.
TEST_F(DmccTest, TwelveInchesToMillimetresAndBack) {
  TypeText(*window->edFrom, "12");
  Click(Button(0));
  EXPECT_EQ(Field(), "304.8");
  Click(Button(1));
  EXPECT_EQ(Field(), "12");
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(DmccTest, AnEmptyFieldConvertsZero) {
  for (int direction = 0; direction < 24; ++direction) {
    SCOPED_TRACE(direction);
    // Each press leaves its result in the field, so it is emptied again before the next direction.
    window->edFrom->SetText("");
    Click(Button(direction));
    // A plain factor keeps zero at zero, but the two temperature directions also shift it: (0 -
    // 32) * 5 / 9 = -17.7777777777778 and 0 * 9 / 5 + 32 = 32.
    const char* expected = direction == 18 ? "-17.7777777777778" : direction == 19 ? "32" : "0";
    EXPECT_EQ(Field(), expected);
  }
}

TEST_F(DmccTest, ANonNumberGetsTheMessageAndStaysAsTyped) {
  TypeText(*window->edFrom, "abc");
  Click(Button(4));
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0],
            (forms::testing::RecordedMessage{MessageKind::Message, "Kelvo Utilities Pack", kNotANumber}));
  EXPECT_EQ(Field(), "abc");
}

TEST_F(DmccTest, AnOverflowGoesToTheErrorReportAndTheFieldStays) {
  // 1E308 itself fits a double; 1E308 * 25.4 = 2.54E309 is above the limit of about 1.8E308.
  const char* inputs[] = {"1E400", "1E308"};  // beyond double; a result beyond double
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    recorder.Clear();
    window->edFrom->SetText("");
    TypeText(*window->edFrom, input);
    Click(Button(0));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], (forms::testing::RecordedMessage{
                                          MessageKind::Error, "Kelvo Utilities Pack",
                                          "Floating point overflow."}));
    EXPECT_EQ(Field(), input);
  }
}

TEST_F(DmccTest, TabRunsFromTheFieldThroughTheButtonsRowByRow) {
  window->edFrom->SetFocus();
  forms::testing::ProcessEvents();
  ASSERT_EQ(forms::testing::FocusedControl(), window->edFrom);
  for (int direction = 0; direction < 24; ++direction) {
    PressKey(forms::testing::Key::Tab);
    ASSERT_EQ(forms::testing::FocusedControl(), &Button(direction)) << "after " << direction + 1 << " tabs";
  }
  gui::PressKeyPastFrame(forms::testing::Key::Tab);
  EXPECT_EQ(forms::testing::FocusedControl(), window->edFrom);
  gui::PressKeyPastFrame(forms::testing::Key::ShiftTab);
  EXPECT_EQ(forms::testing::FocusedControl(), &Button(23));
}

TEST_F(DmccTest, EnterOnAFocusedButtonConverts) {
  TypeText(*window->edFrom, "1");
  // The first press leads from the field to Button(0), so the fifth ends on Button(4), where 1
  // mile gives 1.60934.
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);  // "mile to km"
  PressKey(forms::testing::Key::Enter);
  EXPECT_EQ(Field(), "1.60934");
}

TEST_F(DmccTest, ScreenReadersGetTheNamesUsersRead) {
  using forms::testing::AccessibleName;
  EXPECT_EQ(AccessibleName(Button(0)), "in to mm");
  EXPECT_EQ(AccessibleName(Button(23)), "J to cal");
  // The field is announced by the caption of the label that names it.
  EXPECT_EQ(AccessibleName(*window->edFrom),
            "Input value you need to convert and press button with converting direction");
  EXPECT_EQ(AccessibleName(*window->Label1),
            "Input value you need to convert and press button with converting direction");
}

}  // namespace
