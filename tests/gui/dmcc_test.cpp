// The conversion window driven as a user would: type into the field, press
// the direction buttons, read the field and the message boxes.
#include <QAccessible>
#include <QWidget>
#include <algorithm>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "gui_support.h"
#include "metric/dmcc.h"

namespace {

using forms::testing::Click;
using forms::testing::PressKey;
using forms::testing::TypeText;
using forms::testing::VisibleText;
using forms::ws::MessageKind;

// Adjacent literals join into one string, which must match the program's message to the letter.
constexpr const char* kNotANumber =
    "Sorry, but you insert a non-digital value (maybe some string). Correct this please and try "
    "again";

// Opens a conversion window for a test on top of the base fixture, whose recorder collects the
// message boxes the tests inspect.
class DmccTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Started as the program starts, so that the title is the real one.
    forms::Application().CreateForm(app::frmKelvoU);
    // The application is the owner, and the base TearDown destroys its components, so nothing here
    // deletes the window.
    window = new metric::TfrmDMCC(&forms::Application());
    window->Show();
    forms::testing::ProcessEvents();
  }
  // Directions count from 0 but component names from 1, so Button(4) is BitBtn5. Find throws when
  // the name is absent.
  forms::TBitBtn& Button(int direction) {
    return gui::Find<forms::TBitBtn>(*window, "BitBtn" + std::to_string(direction + 1));
  }
  std::string Field() const { return VisibleText(*window->edFrom); }

  metric::TfrmDMCC* window = nullptr;
};

// 12 × 25.4 = 304.8. The second press takes the first result from the field as its input, so this
// also checks that a result can be read back as a number.
TEST_F(DmccTest, TwelveInchesToMillimetresAndBack) {
  TypeText(*window->edFrom, "12");
  Click(Button(0));
  EXPECT_EQ(Field(), "304.8");
  Click(Button(1));
  EXPECT_EQ(Field(), "12");
  EXPECT_TRUE(recorder.Messages().empty());
}

// Zero stays zero in the purely proportional conversions. The two temperature directions have an
// offset: direction 18 gives (0 - 32) × 5 / 9 = -17.7777777777778, and direction 19 gives 0 × 9 /
// 5 + 32 = 32.
TEST_F(DmccTest, AnEmptyFieldConvertsZero) {
  for (int direction = 0; direction < 24; ++direction) {
    SCOPED_TRACE(direction);
    // The previous press left its result in the field, so it has to be emptied again on each pass.
    window->edFrom->SetText("");
    Click(Button(direction));
    const char* expected = direction == 18 ? "-17.7777777777778" : direction == 19 ? "32" : "0";
    EXPECT_EQ(Field(), expected);
  }
}

TEST_F(DmccTest, ANonNumberGetsTheMessageAndStaysAsTyped) {
  TypeText(*window->edFrom, "abc");
  Click(Button(4));
  // An assertion that stops the test, because the next check indexes the first message.
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0],
            (forms::testing::RecordedMessage{MessageKind::Message, "Kelvo Utilities Pack", kNotANumber}));
  EXPECT_EQ(Field(), "abc");
}

// Covers two ways to overflow: 1E400 does not fit a double as typed, while 1E308 does, but 1E308 ×
// 25.4 = 2.54E309 exceeds the largest double, about 1.8E308. Unlike text that is no number, both
// are reported as an Error and not as a plain Message.
TEST_F(DmccTest, AnOverflowGoesToTheErrorReportAndTheFieldStays) {
  const char* inputs[] = {"1E400", "1E308"};  // beyond double; a result beyond double
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    // Without this the second pass would find two messages and fail the count.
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

// Tab order follows the direction numbers and wraps around: the 25th Tab comes back to the field,
// and Shift+Tab from there reaches the last button.
TEST_F(DmccTest, TabRunsFromTheFieldThroughTheButtonsRowByRow) {
  window->edFrom->SetFocus();
  forms::testing::ProcessEvents();
  ASSERT_EQ(forms::testing::FocusedControl(), window->edFrom);
  for (int direction = 0; direction < 24; ++direction) {
    PressKey(forms::testing::Key::Tab);
    // Stops at the first wrong stop, since the later ones would be wrong as well.
    ASSERT_EQ(forms::testing::FocusedControl(), &Button(direction)) << "after " << direction + 1 << " tabs";
  }
  PressKey(forms::testing::Key::Tab);
  EXPECT_EQ(forms::testing::FocusedControl(), window->edFrom);
  PressKey(forms::testing::Key::ShiftTab);
  EXPECT_EQ(forms::testing::FocusedControl(), &Button(23));
}

TEST_F(DmccTest, EnterOnAFocusedButtonConverts) {
  TypeText(*window->edFrom, "1");
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);
  PressKey(forms::testing::Key::Tab);  // "mile to km"
  PressKey(forms::testing::Key::Enter);
  EXPECT_EQ(Field(), "1.60934");
}

TEST_F(DmccTest, ScreenReadersGetNamesAndHearTheResult) {
  const auto nameOf = [](const forms::TControl& control) {
    QWidget* widget = backend::qt::QtPeerBase::WidgetOf(control.Peer());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessible interface yields an empty name, so the comparison fails
    // instead of the test crashing on a null pointer.
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
  };
  EXPECT_EQ(nameOf(Button(0)), "in to mm");
  EXPECT_EQ(nameOf(Button(23)), "J to cal");
  // The field is announced by the caption of the label that names it.
  EXPECT_EQ(nameOf(*window->edFrom),
            "Input value you need to convert and press button with converting direction");
  EXPECT_EQ(nameOf(*window->Label1),
            "Input value you need to convert and press button with converting direction");

  // What a screen reader reads from the field after a conversion.
  TypeText(*window->edFrom, "12");
  // The value is read after the press, so it must be the result and not the typed 12.
  Click(Button(0));
  QWidget* field = backend::qt::QtPeerBase::WidgetOf(window->edFrom->Peer());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "304.8");
}

// The change is also announced as it happens; observable only where the
// platform has an accessibility bridge (not on the offscreen platform).
TEST_F(DmccTest, ANewResultIsAnnouncedWhereScreenReadersListen) {
  if (!QAccessible::isActive()) {
    GTEST_SKIP() << "no accessibility bridge on this platform";
  }
  // Static because the update handler is a plain function pointer, so the lambda cannot capture a
  // local. It outlives the test, hence the clear.
  static std::vector<std::string> announced;
  announced.clear();
  const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    // The event type has to be tested before the cast, since the two event classes are distinct.
    // Either kind may carry the new text, depending on how the field is changed.
    if (event->type() == QAccessible::TextUpdated) {
      announced.push_back(static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString());
    } else if (event->type() == QAccessible::TextInserted) {
      announced.push_back(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().toStdString());
    }
  });
  TypeText(*window->edFrom, "12");
  Click(Button(0));
  // The handler is global to the process, so the former one is put back before the check.
  QAccessible::installUpdateHandler(previous);
  // Other entries, such as the typed characters, are allowed. The result must appear whole in one
  // of them, not spread over several.
  EXPECT_NE(std::find(announced.begin(), announced.end(), "304.8"), announced.end());
}

}  // namespace
