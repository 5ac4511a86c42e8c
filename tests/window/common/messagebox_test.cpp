// The real message boxes, shown and dismissed by real key presses.
#include <optional>

#include "forms/dialogs.h"
#include "window_support.h"

namespace {

using forms::testing::Key;
using forms::testing::RecordedMessage;
using forms::ws::MessageKind;

// Sets up only the application and its title, without the recorder the other window tests use, so
// the boxes really open and need a key to close them.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::Application().Initialize();
    forms::Application().SetTitle("Kelvo Utilities Pack");
  }
};

TEST_F(MessageBoxTest, ShowMessageIsAPlainBoxThatEnterOrEscapeDismisses) {
  for (const Key key : {Key::Enter, Key::Escape}) {
    SCOPED_TRACE(key == Key::Enter ? "Enter" : "Escape");
    // Declared inside the loop, so the second key cannot pass on the box seen for the first.
    std::optional<RecordedMessage> seen;
    // The answer is arranged first because ShowMessage does not return until its box is dismissed.
    forms::testing::AnswerNextMessageBox(key, [&seen](const RecordedMessage& box) { seen = box; });
    forms::ShowMessage("Enter please nonzero value for Principal");
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, (RecordedMessage{MessageKind::Message, "Kelvo Utilities Pack",
                                      "Enter please nonzero value for Principal"}));
  }
}

TEST_F(MessageBoxTest, TheErrorReportCarriesTheErrorIcon) {
  std::optional<RecordedMessage> seen;
  forms::testing::AnswerNextMessageBox(Key::Enter, [&seen](const RecordedMessage& box) { seen = box; });
  // Dispatch catches the exception and reports it in a box; the report ends the message with a
  // full stop that the thrown text lacks.
  forms::Dispatch([] { throw forms::EInvalidOperation("Cannot focus a disabled or invisible window"); });
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(*seen, (RecordedMessage{MessageKind::Error, "Kelvo Utilities Pack",
                                    "Cannot focus a disabled or invisible window."}));
}

}  // namespace
