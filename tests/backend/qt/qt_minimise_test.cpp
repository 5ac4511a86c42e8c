// The program's windows are minimised and restored together, whatever the
// window manager does about windows that belong to others (here: none, on
// the offscreen platform).
#include <QWidget>
#include <QtTest/QTest>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "loan/Unit1.h"
#include "window_support.h"

namespace {

QWidget* WidgetOf(const forms::TControl& control) {
  return backend::qt::QtPeerBase::WidgetOf(control.Peer());
}

// Waits, up to a deadline, for both windows to be minimised (or both not).
void ExpectBoth(const QWidget& tool, const QWidget& launcher, bool minimised, const char* after) {
  const bool reached = QTest::qWaitFor(
      [&] { return tool.isMinimized() == minimised && launcher.isMinimized() == minimised; }, 5000);
  EXPECT_TRUE(reached) << after << ": the tool is " << (tool.isMinimized() ? "" : "not ")
                       << "minimised, the launcher " << (launcher.isMinimized() ? "" : "not ")
                       << "minimised";
}

class QtMinimiseTest : public gui::LauncherTest {};

TEST_F(QtMinimiseTest, AToolMinimisedTakesTheLauncherAndEitherRestoresBoth) {
  auto* loan = gui::ShowNew<loan::TfrmLoanCalc>();
  QWidget& tool = *WidgetOf(*loan);
  QWidget& launcher = *WidgetOf(*m_launcher);
  ASSERT_EQ(tool.parentWidget(), &launcher);

  tool.showMinimized();
  ExpectBoth(tool, launcher, true, "the tool minimised");
  tool.showNormal();
  ExpectBoth(tool, launcher, false, "the tool restored");

  tool.showMinimized();
  ExpectBoth(tool, launcher, true, "the tool minimised again");
  launcher.showNormal();
  ExpectBoth(tool, launcher, false, "the launcher restored");
  loan->Close();
}

}  // namespace
