// The windows in the user's colours: every window, message box and status
// bar takes the face, text and field colours of the application's Qt
// palette (a desktop's colour scheme), the designed light grey face only
// under Qt's own light palette, and follows a palette that changes while it
// is open. Every text is measured against the colour it is drawn on, by
// WCAG 2's contrast ratio; 4.5:1 is the least WCAG allows for text this
// size.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/KelvoUUnit.h"
#include "colour_checks.h"
#include "backend/qt/qt_testing.h"
#include "card/CredCardUnit.h"
#include "forms/dialogs.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace {

using gui::kLeastTextContrast;
constexpr const char* kDesignedFace = "#f0f0f0";

double Contrast(const QColor& one, const QColor& other) {
  return gui::Contrast({one.red(), one.green(), one.blue()}, {other.red(), other.green(), other.blue()});
}

// One text as drawn: which one, and its contrast with what is behind it.
struct Reading {
  std::string text;
  double contrast = 0;
};

// The widget that paints what widget is drawn on: itself or the nearest
// ancestor that fills its background (a window always does).
const QWidget& Backdrop(const QWidget& widget) {
  const QWidget* painter = &widget;
  while (!painter->isWindow() && !painter->autoFillBackground()) painter = painter->parentWidget();
  return *painter;
}

// The text's colour and the colour it is drawn on, in group, for the kinds
// of widget the windows show text in (fields, push buttons, labels, radio
// buttons); nothing for other widgets.
std::optional<std::pair<QColor, QColor>> TextAndFace(const QWidget& widget,
                                                     QPalette::ColorGroup group) {
  const QPalette& own = widget.palette();
  if (qobject_cast<const QLineEdit*>(&widget) != nullptr) {
    return std::pair{own.color(group, QPalette::Text), own.color(group, QPalette::Base)};
  }
  if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
    return std::pair{own.color(group, QPalette::ButtonText), own.color(group, QPalette::Button)};
  }
  if (qobject_cast<const QLabel*>(&widget) != nullptr ||
      qobject_cast<const QRadioButton*>(&widget) != nullptr) {
    const QWidget& backdrop = Backdrop(widget);
    return std::pair{own.color(group, widget.foregroundRole()),
                     backdrop.palette().color(group, backdrop.backgroundRole())};
  }
  return std::nullopt;
}

std::string NameOf(const QWidget& widget) {
  if (const forms::TControl* control = forms::testing::ControlOf(&widget)) return control->Name();
  return widget.metaObject()->className();
}

// Every text a user reads in window, in the active and the inactive
// window. A disabled control is read too: the loan window's result is a
// disabled field that only displays, and its answer must be legible.
std::vector<Reading> Texts(const QWidget& window) {
  using Groups = std::vector<QPalette::ColorGroup>;
  std::vector<Reading> readings;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window)) continue;
    const Groups groups = widget->isEnabled() ? Groups{QPalette::Active, QPalette::Inactive}
                                              : Groups{QPalette::Disabled};
    for (const QPalette::ColorGroup group : groups) {
      if (const auto colours = TextAndFace(*widget, group)) {
        readings.push_back({NameOf(*widget), Contrast(colours->first, colours->second)});
      }
    }
  }
  return readings;
}

// The lowest reading (a reading of 0 when there is no text at all).
Reading Lowest(const std::vector<Reading>& readings) {
  const auto lowest =
      std::min_element(readings.begin(), readings.end(),
                       [](const auto& a, const auto& b) { return a.contrast < b.contrast; });
  return lowest != readings.end() ? *lowest : Reading{"no text", 0};
}

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
  return out << reading.text << " at " << std::fixed << std::setprecision(2) << reading.contrast
             << ":1";
}

void ExpectLegible(const std::vector<Reading>& texts) {
  const Reading lowest = Lowest(texts);
  EXPECT_GE(lowest.contrast, kLeastTextContrast) << lowest;
}

// The face the window is painted with as the user sees it: the commonest
// colour of its picture (#rrggbb).
std::string Face(QWidget& window) {
  const QImage picture = window.grab().toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  }
  const auto commonest =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return commonest != counts.end() ? QColor(commonest->first).name().toStdString() : "none";
}

std::string Name(QRgb colour) { return QColor(colour).name().toStdString(); }

QWidget& WidgetOf(const forms::TControl& control) { return *forms::testing::WidgetOf(control); }

// A colour scheme as a desktop gives it to Qt: faces, texts and fields.
struct SchemeColours {
  QRgb window, windowText, button, buttonText, base, text, disabledText;
};

QPalette PaletteOf(const SchemeColours& scheme) {
  QPalette palette(QColor(scheme.button), QColor(scheme.window));
  palette.setColor(QPalette::WindowText, QColor(scheme.windowText));
  palette.setColor(QPalette::ButtonText, QColor(scheme.buttonText));
  palette.setColor(QPalette::Base, QColor(scheme.base));
  palette.setColor(QPalette::Text, QColor(scheme.text));
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Disabled, role, QColor(scheme.disabledText));
  }
  return palette;
}

// Modelled on qt6ct's "darker" and "dusk" schemes and on a high-contrast
// desktop (white and yellow on black).
const SchemeColours kDarker{0x222020, 0xFFFFFF, 0x424245, 0xFFFFFF, 0x3D3D3D, 0xFFFFFF, 0x808080};
const SchemeColours kDusk{0x7F7F7F, 0x000000, 0x7F7F7F, 0x000000, 0x7F7F7F, 0x000000, 0xBEBEBE};
const SchemeColours kHighContrast{0x000000, 0xFFFFFF, 0x000000, 0xFFFF00,
                                  0x000000, 0xFFFF00, 0x3FF23F};

struct Scheme {
  const char* name;
  std::optional<SchemeColours> colours;  // none: Qt's own palette
};

std::ostream& operator<<(std::ostream& out, const Scheme& scheme) { return out << scheme.name; }

// Opens a window of each kind: each is painted with face and each of its
// texts is legible.
void ExpectEveryWindow(const std::string& face) {
  for (const gui::TextWindow& kind : gui::WindowsWithTheirTexts()) {
    SCOPED_TRACE(kind.name);
    forms::TForm* window = kind.open();
    QWidget& widget = WidgetOf(*window);
    EXPECT_EQ(Face(widget), face);
    ExpectLegible(Texts(widget));
    window->Hide();
  }
}

using gui::RealMessageBoxes;

// The texts of a message box, read while it is shown.
std::vector<Reading> MessageBoxTexts() {
  RealMessageBoxes real;
  std::vector<Reading> readings;
  forms::testing::AnswerNextMessageBox(forms::testing::Key::Enter, [&](const auto&) {
    readings = Texts(*QApplication::activeModalWidget());
  });
  forms::ShowMessage("Enter please nonzero value for Principal");
  return readings;
}

class QtColoursTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    m_qtsOwn = QApplication::palette();
  }
  void TearDown() override {
    QApplication::setPalette(m_qtsOwn);
    GuiTest::TearDown();
  }
  void Use(const std::optional<SchemeColours>& colours) {
    QApplication::setPalette(colours ? PaletteOf(*colours) : m_qtsOwn);
    forms::testing::ProcessEvents();
  }

 private:
  QPalette m_qtsOwn;
};

TEST(ContrastTest, MeasuresAsWcagDoes) {
  EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.005);
  EXPECT_NEAR(Contrast(Qt::white, QColor(0x76, 0x76, 0x76)), 4.54, 0.005);
}

class QtSchemeTest : public QtColoursTest, public ::testing::WithParamInterface<Scheme> {};

TEST_P(QtSchemeTest, EveryTextIsLegibleOnTheFaceItIsDrawnOn) {
  const Scheme& scheme = GetParam();
  Use(scheme.colours);
  ExpectEveryWindow(scheme.colours ? Name(scheme.colours->window) : kDesignedFace);
  SCOPED_TRACE("message box");
  ExpectLegible(MessageBoxTexts());
}

INSTANTIATE_TEST_SUITE_P(Schemes, QtSchemeTest,
                         ::testing::Values(Scheme{"QtsOwn", std::nullopt},
                                           Scheme{"Darker", kDarker}, Scheme{"Dusk", kDusk},
                                           Scheme{"HighContrast", kHighContrast}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtColoursTest, AnOpenWindowTakesAPaletteChangedWhileItIsShown) {
  auto* window = gui::ShowNew<card::TfrmCredCard>();
  QWidget& widget = WidgetOf(*window);
  ASSERT_EQ(Face(widget), kDesignedFace);
  for (const SchemeColours& colours : {kDarker, kHighContrast}) {
    Use(colours);
    EXPECT_EQ(Face(widget), Name(colours.window));
    ExpectLegible(Texts(widget));
  }
  Use(std::nullopt);
  EXPECT_EQ(Face(widget), kDesignedFace);
}

// The palette the desktop gives the program as it starts: Qt's own here
// (the designed face), qt6ct's "darker" scheme in backend.qt.Qt6ctDarker.
TEST_F(QtColoursTest, EveryWindowTakesThePaletteTheProgramStartsWith) {
  const char* expected = std::getenv("KELVO_EXPECT_FACE");
  ASSERT_NE(expected, nullptr) << "KELVO_EXPECT_FACE names the face the windows should have";
  ExpectEveryWindow(expected);
}

}  // namespace
