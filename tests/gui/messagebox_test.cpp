// The real message boxes, shown offscreen and dismissed by real key presses.
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QTest>

#include "forms/dialogs.h"
#include "gui_support.h"

namespace {

// Holds copies, since the box is gone by the time the test looks at them. seen stays false if no
// box was found.
struct SeenBox {
  std::string caption;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool seen = false;
};

// Once the box is up, notes what it shows and presses key in it.
void AnswerNextBox(SeenBox& seen, Qt::Key key) {
  // Must be called before the box opens: the call that shows it blocks, and the queued function
  // then runs in the box's own event loop. seen is held by reference and must live until then.
  QMetaObject::invokeMethod(
      qApp,
      [&seen, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = {box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                static_cast<int>(box->buttons().size()), true};
        // Comes last, because the key dismisses the box.
        QTest::keyClick(box->windowHandle(), key);
      },
      Qt::QueuedConnection);
}

// Derives from the plain test class and not from GuiTest, so no message recorder is present and
// the native boxes really open.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::Application().Initialize();
    forms::Application().SetTitle("Kelvo Utilities Pack");
  }
};

TEST_F(MessageBoxTest, ShowMessageIsAPlainBoxThatEnterOrEscapeDismisses) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    // Fresh for each key, so the second pass cannot succeed on what the first one saw.
    SeenBox seen;
    AnswerNextBox(seen, key);
    forms::ShowMessage("Enter please nonzero value for Principal");
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Kelvo Utilities Pack");
    EXPECT_EQ(seen.text, "Enter please nonzero value for Principal");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, 1);
  }
}

TEST_F(MessageBoxTest, TheErrorReportCarriesTheErrorIcon) {
  SeenBox seen;
  AnswerNextBox(seen, Qt::Key_Return);
  // The exception does not reach the test: Dispatch catches it and shows its text in a box, with a
  // full stop added at the end.
  forms::ws::Dispatch([] { throw forms::EInvalidOperation("Cannot focus a disabled or invisible window"); });
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.caption, "Kelvo Utilities Pack");
  EXPECT_EQ(seen.text, "Cannot focus a disabled or invisible window.");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

}  // namespace
