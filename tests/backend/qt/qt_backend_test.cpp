// What only the Qt backend shows: the application name the desktop lists,
// the accessibility interfaces screen readers read (roles, states, values,
// announcements), the widgets' fonts and word wrap.
#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "qt_active_window.h"
#include "window_support.h"
#include "card/CredCardUnit.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace {

using backend::qt::QtPeerBase;

// Goes through the control's peer to the QWidget behind it, so the tests can ask Qt itself what it
// shows rather than rely on the control's own properties.
QWidget* WidgetOf(const forms::TControl& control) { return QtPeerBase::WidgetOf(control.Peer()); }

class QtBackendTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Started as the program starts, so that the title is the real one.
    forms::Application().CreateForm(app::frmKelvoU);
  }
  template <class Window>
  Window* Open() {
    return qt_test::ShowActive<Window>();
  }
};

TEST_F(QtBackendTest, TheDesktopListsTheProgramUnderItsTitle) {
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Kelvo Utilities Pack");
  EXPECT_EQ(forms::Application().Title(), "Kelvo Utilities Pack");
}

// The variable as the process was started with it: /proc keeps the
// environment the process began with, whatever it set since.
std::optional<std::string> StartingEnvironmentValue(const std::string& name) {
  std::ifstream environ("/proc/self/environ", std::ios::binary);
  std::string entry;
  while (std::getline(environ, entry, '\0')) {
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  }
  return std::nullopt;
}

// The variable that keeps GTK's accessibility bridge out while the
// application starts must not stay set (or changed) for anything started
// from the program; the backend's tests run once with it set beforehand.
TEST_F(QtBackendTest, StartingLeavesNoAtBridgeAsTheProcessGotIt) {
  const char* now = std::getenv("NO_AT_BRIDGE");
  const std::optional<std::string> started = StartingEnvironmentValue("NO_AT_BRIDGE");
  EXPECT_EQ(now == nullptr ? std::nullopt : std::optional<std::string>(now), started);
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

// The label beside a field is its description; the caption over the
// periods names their group, which holds the ten buttons in their order.
TEST_F(QtBackendTest, UnitsDescribeTheirFieldsAndThePeriodsAreANamedGroup) {
  auto* window = Open<loan::TfrmLoanCalc>();
  const std::pair<const forms::TControl*, std::string> described[] = {
      {window->edPrincipal, ""}, {window->edRate, "%"}, {window->edTerm, "years"}, {window->edResult, ""}};
  for (const auto& [field, unit] : described) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(*field));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), unit) << field->Name();
  }
  const std::vector<forms::TRadioButton*> periods = window->RadioButton1->Group();
  ASSERT_EQ(periods.size(), 10U);
  QAccessibleInterface* windowAccessible = QAccessible::queryAccessibleInterface(WidgetOf(*window));
  ASSERT_NE(windowAccessible, nullptr);
  for (std::size_t i = 0; i < periods.size(); ++i) {
    SCOPED_TRACE(periods[i]->Name());
    QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(WidgetOf(*periods[i]));
    ASSERT_NE(radio, nullptr);
    QAccessibleInterface* group = radio->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name).toStdString(), "Instalment Period");
    EXPECT_EQ(group->childCount(), 10);
    EXPECT_EQ(group->indexOfChild(radio), static_cast<int>(i));
    EXPECT_EQ(group->child(static_cast<int>(i))->object(), radio->object());
    EXPECT_EQ(group->parent()->object(), windowAccessible->object());
    EXPECT_EQ(windowAccessible->indexOfChild(radio), -1);  // listed under the group only
    EXPECT_NE(windowAccessible->indexOfChild(group), -1);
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

// Each new result is held by a notification of its window, the object
// Orca speaks unasked when it appears (tests/e2e/linux/run_orca.py hears it).
std::vector<std::string> NotificationsOf(const forms::TForm& window) {
  std::vector<std::string> names;
  for (const QWidget* child : WidgetOf(window)->findChildren<QWidget*>()) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(child));
    if (object != nullptr && object->role() == QAccessible::Notification) {
      names.push_back(object->text(QAccessible::Name).toStdString());
    }
  }
  return names;
}

TEST_F(QtBackendTest, EachNewResultAppearsAsANotification) {
  struct Case {
    const char* what;
    std::function<forms::TForm*()> produce;  // gives the window that shows the result
    std::string result;
  };
  const Case cases[] = {
      {"a conversion",
       [this] {
         auto* window = Open<metric::TfrmDMCC>();
         forms::testing::TypeText(*window->edFrom, "12");
         auto& button = gui::Find<forms::TBitBtn>(*window, "BitBtn1");
         forms::testing::Click(button);
         return window;
       },
       "304.8"},
      {"an instalment",
       [this] {
         auto* window = Open<loan::TfrmLoanCalc>();
         forms::testing::TypeText(*window->edPrincipal, "1000");
         forms::testing::TypeText(*window->edRate, "12");
         forms::testing::TypeText(*window->edTerm, "1");
         forms::testing::Click(*window->RadioButton6);
         forms::testing::Click(*window->btnCalculate);
         return window;
       },
       "88.85"},
      {"a verdict",
       [this] {
         auto* window = Open<card::TfrmCredCard>();
         forms::testing::TypeText(*window->edCCN, "4111111111111111");
         forms::testing::Click(*window->Button1);
         return window;
       },
       "You have enter the valid credit card number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const forms::TForm* window = c.produce();
    EXPECT_EQ(NotificationsOf(*window), std::vector<std::string>{c.result});
  }
}

// Orca's "read status bar" finds the card's verdict by the role.
TEST_F(QtBackendTest, TheStatusBarIsAStatusBar) {
  auto* window = Open<card::TfrmCredCard>();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(WidgetOf(*window->StatusBar1));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
}

}  // namespace
