// Watches the program's input: the last press was a key or a pointer's, and
// Alt+F4 closes the active window whoever manages windows, also when none
// does (a kiosk session, some remote desktops), where nothing else would.
// A window manager that binds Alt+F4 itself takes the key first; either
// way the window's close request reaches the forms layer as a title bar
// close button's does.
#include "backend/qt/qt_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace backend::qt {

namespace {

bool g_byKeyboard = false;

bool IsCloseKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_F4 &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// The window that takes input now: a modal one (a message box or a tool)
// before the window it blocks.
QWidget* InputWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

class KeyboardWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        g_byKeyboard = true;
        // Seen once for the window and once for the widget: the widget's.
        if (watched->isWidgetType() && IsCloseKey(static_cast<const QKeyEvent&>(*event))) {
          if (QWidget* window = InputWindow()) window->close();
          return true;
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::TouchBegin:
        g_byKeyboard = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

Qt::FocusReason FocusReasonOf(forms::ws::FocusMove move) {
  switch (move) {
    case forms::ws::FocusMove::kForward: return Qt::TabFocusReason;
    case forms::ws::FocusMove::kBackward: return Qt::BacktabFocusReason;
    case forms::ws::FocusMove::kProgram: break;
  }
  return Qt::OtherFocusReason;
}

void WatchKeyboard() {
  static KeyboardWatch* watch = nullptr;
  if (watch != nullptr) return;
  watch = new KeyboardWatch(QApplication::instance());
  QApplication::instance()->installEventFilter(watch);
}

void ShowFocusIfByKeyboard(QWidget& window) {
  if (!g_byKeyboard) return;
  window.setAttribute(Qt::WA_KeyboardFocusChange);
  if (QWidget* focus = window.focusWidget()) focus->update();
}

}  // namespace backend::qt
