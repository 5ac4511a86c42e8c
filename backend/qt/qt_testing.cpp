// The backend's half of the test seam: real key and mouse input through
// Qt's window-system interface (QTest), and what the widgets show.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "backend/qt/qt_peer.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

using backend::qt::QtPeerBase;

QWidget* WidgetOf(const TControl& control) {
  QWidget* widget = QtPeerBase::WidgetOf(control.Peer());
  if (widget == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return widget;
}

TControl* ControlOf(const QWidget* widget) {
  QtPeerBase* peer = QtPeerBase::FromWidget(widget);
  return peer != nullptr ? &peer->Events().Control() : nullptr;
}

// The window that receives key presses: the active one, else the modal one.
QWindow* KeyWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) return window;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal->windowHandle();
  throw EInvalidOperation("no window has the focus");
}

Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::ShiftTab: return Qt::Key_Backtab;
    case Key::Enter: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
  }
  return Qt::Key_unknown;
}

}  // namespace

void TypeText(TWinControl& control, std::string_view text) {
  control.SetFocus();
  ProcessEvents();
  QWindow* window = KeyWindow();
  QTest::keyClick(window, Qt::Key_End);
  for (const QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
  }
  ProcessEvents();
}

void PressKey(Key key) {
  const Qt::KeyboardModifiers modifiers = key == Key::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
  QTest::keyClick(KeyWindow(), QtKey(key), modifiers);
  ProcessEvents();
}

void Click(TControl& control) {
  QWidget* widget = WidgetOf(control);
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (window == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " is not on a shown window");
  }
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
  ProcessEvents();
}

TWinControl* FocusedControl() {
  return dynamic_cast<TWinControl*>(ControlOf(QApplication::focusWidget()));
}

std::string VisibleText(const TControl& control) {
  const auto* peer = dynamic_cast<const QtPeerBase*>(control.Peer());
  if (peer == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return peer->ShownText().toStdString();
}

TForm* ActiveModalForm() {
  return dynamic_cast<TForm*>(ControlOf(QApplication::activeModalWidget()));
}

bool AcceptsInput(const TControl& control) {
  const QWidget* widget = WidgetOf(control);
  const QWidget* modal = QApplication::activeModalWidget();
  const bool blocked = modal != nullptr && modal != widget->window();
  return !blocked && widget->isEnabled() && widget->isVisible();
}

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace forms::testing
