// What only the Qt backend shows: the application name the desktop lists,
// the accessibility interfaces screen readers read (roles, states, values,
// announcements), the widgets' fonts and word wrap.
#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "window_support.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace {

using backend::qt::QtPeerBase;

// Goes through the control's peer to the QWidget behind it, so the tests can ask Qt itself what it
// shows rather than rely on the control's own properties.
QWidget* WidgetOf(const forms::TControl& control) { return QtPeerBase::WidgetOf(control.Peer()); }

class QtBackendTest : public gui::GuiTest {
 protected:
  // The base fixture is set up first; CreateForm then fills app::frmKelvoU, which the tests below
  // dereference without a check.
  void SetUp() override {
    GuiTest::SetUp();
    // Started as the program starts, so that the title is the real one.
    forms::Application().CreateForm(app::frmKelvoU);
  }
  template <class Window>
  Window* Open() {
    return gui::ShowNew<Window>();
  }
};

TEST_F(QtBackendTest, TheDesktopListsTheProgramUnderItsTitle) {
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Kelvo Utilities Pack");
  EXPECT_EQ(forms::Application().Title(), "Kelvo Utilities Pack");
}

TEST_F(QtBackendTest, WindowsUseTheDesignedFontsPixelHeight) {
  app::frmKelvoU->Show();
  EXPECT_EQ(app::frmKelvoU->Font().Name, "MS Sans Serif");
  // pixelSize() is -1 for a font sized in points, so 11 also shows that the size was set in
  // pixels.
  EXPECT_EQ(WidgetOf(*app::frmKelvoU)->font().pixelSize(), 11);
  EXPECT_EQ(WidgetOf(*app::frmKelvoU->Button1)->font().pixelSize(), 11);
}

TEST_F(QtBackendTest, RadioButtonsAreAnnouncedAsRadioButtonsWithTheirState) {
  auto* window = Open<loan::TfrmLoanCalc>();
  forms::testing::Click(*window->RadioButton6);
  for (const forms::TRadioButton* radio : window->RadioButton1->Group()) {
    SCOPED_TRACE(radio->Name());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(*radio));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
    // Expects the checked state for RadioButton6 alone, so a button of the group that wrongly
    // stays checked after the click fails too.
    EXPECT_EQ(accessible->state().checked, radio == window->RadioButton6);
  }
}

TEST_F(QtBackendTest, TheRateLabelWrapsInItsQLabel) {
  auto* window = Open<loan::TfrmLoanCalc>();
  const auto* label = qobject_cast<const QLabel*>(WidgetOf(*window->Label2));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->wordWrap());
  // The height the wrapped text needs at the label's present width must fit in the label, or its
  // last lines would be cut off.
  EXPECT_LE(label->heightForWidth(label->width()), label->height());
}

TEST_F(QtBackendTest, AScreenReaderReadsTheNewResultFromTheField) {
  auto* window = Open<metric::TfrmDMCC>();
  forms::testing::TypeText(*window->edFrom, "12");
  forms::testing::Click(gui::Find<forms::TBitBtn>(*window, "BitBtn1"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(*window->edFrom));
  ASSERT_NE(accessible, nullptr);
  // edFrom takes the input and then shows the result, so the value read here must have replaced
  // the typed "12".
  EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "304.8");
}

// The change is also announced as it happens; observable only where the
// platform has an accessibility bridge (not on the offscreen platform).
TEST_F(QtBackendTest, ANewResultIsAnnouncedWhereScreenReadersListen) {
  if (!QAccessible::isActive()) {
    GTEST_SKIP() << "no accessibility bridge on this platform";
  }
  auto* window = Open<metric::TfrmDMCC>();
  // Static because the update handler is a plain function pointer: its lambda cannot capture, but
  // it can reach a static. It outlives the test, hence the clear() before use.
  static std::vector<std::string> announced;
  announced.clear();
  const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextUpdated) {
      // The event's type decides which class it may be cast to, so each kind of text change has
      // its own branch.
      announced.push_back(static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString());
    } else if (event->type() == QAccessible::TextInserted) {
      announced.push_back(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().toStdString());
    }
  });
  forms::testing::TypeText(*window->edFrom, "12");
  forms::testing::Click(gui::Find<forms::TBitBtn>(*window, "BitBtn1"));
  // The handler is shared by the whole process; putting the previous one back keeps later tests'
  // events out of this list.
  QAccessible::installUpdateHandler(previous);
  // Typing happens while the handler is installed and may be recorded too, so the result is sought
  // anywhere in the list.
  EXPECT_NE(std::find(announced.begin(), announced.end(), "304.8"), announced.end());
}

}  // namespace
