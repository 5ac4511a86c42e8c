// The keyboard focus can be seen: every kind of control, reached by the
// keyboard, looks different from itself without the focus, under a light and
// a dark palette; the launcher's button shows it again once a tool closed
// by keyboard gives the focus back. And Alt+F4 closes the window that takes
// input, as a title bar's close button does, window manager or none.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "card/CredCardUnit.h"
#include "forms/testing.h"
#include "loan/Unit1.h"
#include "window_support.h"

namespace {

using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

QWidget* WidgetOf(const forms::TControl& control) {
  return backend::qt::QtPeerBase::WidgetOf(control.Peer());
}

QImage Picture(const forms::TControl& control) {
  forms::testing::ProcessEvents();
  return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& one, const QImage& other) {
  if (one.size() != other.size()) return one.width() * one.height();
  int differing = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) differing += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
  }
  return differing;
}

// Tabs until target has the focus (the whole chain at most).
void TabTo(const forms::TWinControl& target, Key key = Key::Tab) {
  for (int presses = 0; presses < 40 && FocusedControl() != &target; ++presses) PressKey(key);
  ASSERT_EQ(FocusedControl(), &target) << target.Name() << " is never reached by Tab";
}

struct Scheme {
  const char* name;
  bool dark;
};

QPalette DarkPalette() {
  QPalette palette(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Base, QColor(0x3D, 0x3D, 0x3D));
  palette.setColor(QPalette::Text, Qt::white);
  return palette;
}

void PrintTo(const Scheme& scheme, std::ostream* out) { *out << scheme.name; }

// The scheme's palette for as long as it lives.
class SchemePalette {
 public:
  explicit SchemePalette(const Scheme& scheme) : m_saved(QApplication::palette()) {
    if (scheme.dark) QApplication::setPalette(DarkPalette());
  }
  ~SchemePalette() { QApplication::setPalette(m_saved); }
  SchemePalette(const SchemePalette&) = delete;
  SchemePalette& operator=(const SchemePalette&) = delete;

 private:
  QPalette m_saved;
};

class QtFocusTest : public gui::GuiTest, public ::testing::WithParamInterface<Scheme> {
 protected:
  // The pixels that change on control as the keyboard moves the focus onto
  // it from away (printed, so that a run shows the figure).
  int FocusedAgainstUnfocused(const forms::TWinControl& control, const forms::TWinControl& away,
                              Key key = Key::Tab) {
    TabTo(away, key);
    const QImage unfocused = Picture(control);
    TabTo(control, key);
    const int differing = DifferingPixels(unfocused, Picture(control));
    std::printf("%s, %s: %d pixels differ with the focus\n", GetParam().name,
                std::string(control.Name()).c_str(), differing);
    return differing;
  }

  SchemePalette m_palette{GetParam()};
};

class QtFocusBackTest : public gui::LauncherTest, public ::testing::WithParamInterface<Scheme> {
 protected:
  SchemePalette m_palette{GetParam()};
};

TEST_P(QtFocusTest, EveryKindOfControlReachedByTheKeyboardShowsItsFocus) {
  auto* loan = gui::ShowNew<loan::TfrmLoanCalc>();
  EXPECT_GT(FocusedAgainstUnfocused(*loan->edRate, *loan->edPrincipal), 0);
  EXPECT_GT(FocusedAgainstUnfocused(*loan->RadioButton1, *loan->edTerm), 0) << "a radio button by Tab";
  EXPECT_GT(FocusedAgainstUnfocused(*loan->edTerm, *loan->btnCalculate, Key::ShiftTab), 0)
      << "an edit by Shift+Tab";
  EXPECT_GT(FocusedAgainstUnfocused(*loan->btnCalculate, *loan->RadioButton1), 0);

  // Down moves the check and the focus: the button it reaches shows more
  // than its check.
  TabTo(*loan->edTerm);
  loan->RadioButton2->SetChecked(true);
  const QImage checkedOnly = Picture(*loan->RadioButton2);
  loan->RadioButton1->SetChecked(true);
  TabTo(*loan->RadioButton1);
  PressKey(Key::Down);
  ASSERT_EQ(FocusedControl(), loan->RadioButton2);
  ASSERT_TRUE(loan->RadioButton2->Checked());
  EXPECT_GT(DifferingPixels(checkedOnly, Picture(*loan->RadioButton2)), 0) << "a radio button by Down";
  loan->Close();

  auto* card = gui::ShowNew<card::TfrmCredCard>();
  EXPECT_GT(FocusedAgainstUnfocused(*card->edCCN, *card->Button1, Key::ShiftTab), 0);
  card->Close();
}

// A tool opened by Enter and closed by Alt+F4: the launcher's button that
// opened it has the focus again, and shows it.
TEST_P(QtFocusBackTest, TheFocusComingBackFromAToolClosedByKeyboardShows) {
  forms::TButton& opener = *m_launcher->Button2;
  m_launcher->Button1->SetFocus();
  const QImage unfocused = Picture(opener);
  opener.SetFocus();
  bool closedByKey = false;
  gui::WhenModal([&](forms::TForm& tool) {
    QTest::keyClick(WidgetOf(tool)->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    closedByKey = tool.ModalResult() != 0;
  });
  PressKey(Key::Enter);
  EXPECT_TRUE(closedByKey) << "Alt+F4 left the tool open";
  ASSERT_EQ(FocusedControl(), &opener);
  EXPECT_GT(DifferingPixels(unfocused, Picture(opener)), 0);
}

const auto kSchemes = ::testing::Values(Scheme{"light", false}, Scheme{"dark", true});
const auto kSchemeName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Palettes, QtFocusTest, kSchemes, kSchemeName);
INSTANTIATE_TEST_SUITE_P(Palettes, QtFocusBackTest, kSchemes, kSchemeName);

}  // namespace
