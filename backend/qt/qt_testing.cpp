// The backend's half of the test seam: real key and mouse input through
// Qt's window-system interface (QTest), and the posted work of a test.
// What the widgets show is read in qt_testing_read.cpp.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "backend/qt/qt_centre.h"
#include "backend/qt/qt_peer.h"
#include "backend/qt/qt_testing.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

// The window that receives key presses: the active one, else the modal one.
// A window manager may be between two windows (one closed, the next not yet
// active): the keys wait for it.
QWindow* KeyWindow() {
  backend::qt::WaitForWindowSystem([] { return QGuiApplication::focusWindow() != nullptr; });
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

QWidget* WidgetOf(const TControl& control) {
  QWidget* widget = backend::qt::QtPeerBase::WidgetOf(control.Peer());
  if (widget == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return widget;
}

TControl* ControlOf(const QWidget* widget) {
  backend::qt::QtPeerBase* peer = backend::qt::QtPeerBase::FromWidget(widget);
  return peer != nullptr ? forms::ControlOf(peer->Events()) : nullptr;
}

void TypeKeys(std::string_view text) {
  QWindow* window = KeyWindow();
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

void PressShortcut(Shortcut shortcut) {
  const Qt::Key key = shortcut == Shortcut::SelectAll ? Qt::Key_A : shortcut == Shortcut::Copy ? Qt::Key_C : Qt::Key_X;
  QTest::keyClick(KeyWindow(), key, Qt::ControlModifier);
  ProcessEvents();
}

void Click(TControl& control) {
  QWidget* widget = WidgetOf(control);
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (window == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " is not on a shown window");
  }
  // A click on a window that takes input activates it first, as a window
  // manager does on a press (and in its own time: the keys typed next go
  // to that window, so the click waits for it).
  const QWidget* modal = QApplication::activeModalWidget();
  if ((modal == nullptr || modal == top) && !top->isActiveWindow()) {
    window->requestActivate();
    backend::qt::WaitForWindowSystem([top] { return top->isActiveWindow(); });
  }
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
  ProcessEvents();
}

void Paste(std::string_view text) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  QTest::keySequence(KeyWindow(), QKeySequence(QKeySequence::Paste));
  ProcessEvents();
}

void RequestClose(TForm& form) {
  QWidget* widget = WidgetOf(form);
  // The platform window's close is what the window manager's request
  // becomes; a window never shown has none, and only its widget can close.
  if (QWindow* window = widget->windowHandle()) {
    window->close();
  } else {
    widget->close();
  }
  ProcessEvents();
}

void Post(std::function<void()> fn) {
  QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
}

void AnswerNextMessageBox(Key key, std::function<void(const RecordedMessage& seen)> seen) {
  // Polls from the event loop: the box runs its own loop, which delivers
  // the timer once the box is up.
  static QPointer<QTimer> pending;
  delete pending.data();
  auto* timer = new QTimer(qApp);
  pending = timer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, key, seen = std::move(seen)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Read once the box is where it stays (placed by the window manager).
    if (box == nullptr || !box->isVisible() || !backend::qt::IsSettled(*box)) return;
    timer->stop();
    const auto kind = box->icon() == QMessageBox::Critical ? ws::MessageKind::Error : ws::MessageKind::Message;
    seen({kind, box->windowTitle().toStdString(), box->text().toStdString()});
    QTest::keyClick(box->windowHandle(), QtKey(key));
    timer->deleteLater();
  });
  timer->start(5);
}





void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace forms::testing
