// The backend's half of the test seam: what the widgets show, where they
// are on the screen and what screen readers get from them.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScreen>

#include "backend/qt/qt_peer.h"
#include "backend/qt/qt_testing.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

// Takes width() and height() because QRect's right() is x + width - 1: x 10 and width 100 give
// 109, not 110.
Rect ToRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

TWinControl* FocusedControl() {
  // A null from ControlOf stays null through the cast, as does a component that is no TWinControl.
  return dynamic_cast<TWinControl*>(ControlOf(QApplication::focusWidget()));
}

TForm* ActiveModalForm() {
  return dynamic_cast<TForm*>(ControlOf(QApplication::activeModalWidget()));
}

bool FrameIsTabStop(const TForm& /*form*/) { return false; }

std::string VisibleText(const TControl& control) {
  // A cross-cast from the forms interface to the Qt base that the same peer object also derives
  // from; a null peer gives null too.
  const auto* peer = dynamic_cast<const backend::qt::QtPeerBase*>(control.Peer());
  if (peer == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return peer->ShownText().toStdString();
}

bool ShownChecked(const TControl& control) {
  const auto* button = qobject_cast<const QAbstractButton*>(WidgetOf(control));
  return button != nullptr && button->isChecked();
}

std::string AccessibleName(const TControl& control) {
  // Asking the interface, not the widget's accessibleName property, also finds names Qt derives
  // itself, such as a button's text.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(control));
  return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

// What KDE's and other clipboard managers honour: no history of such data.
bool ClipboardMarkedPrivate() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // A format that is absent reads as an empty array, so it compares unequal.
  return data != nullptr && data->data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
}

bool AcceptsInput(const TControl& control) {
  const QWidget* widget = WidgetOf(control);
  const QWidget* modal = QApplication::activeModalWidget();
  // A modal window blocks the other windows but not the controls on itself, whose window() is that
  // modal widget.
  const bool blocked = modal != nullptr && modal != widget->window();
  return !blocked && widget->isEnabled() && widget->isVisible();
}

std::string ListedTitle() { return QCoreApplication::applicationName().toStdString(); }

std::string ProgramId() { return QGuiApplication::desktopFileName().toStdString(); }

// Relative to the parent widget for a child, to the screen for a window, whose frame is left out.
Rect NativeBounds(const TControl& control) { return ToRect(WidgetOf(control)->geometry()); }

Rect FrameBounds(const TForm& form) { return ToRect(WidgetOf(form)->frameGeometry()); }

ws::WindowFrame NativeFrame(const TForm& form) {
  const QWidget* window = WidgetOf(form);
  const Qt::WindowFlags flags = window->windowFlags();
  ws::WindowFrame frame;
  // A fixed size means equal limits: 300x200 as both minimum and maximum gives false.
  frame.sizeable = window->minimumSize() != window->maximumSize();
  frame.systemMenu = flags.testFlag(Qt::WindowSystemMenuHint);
  frame.minimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
  frame.maximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
  return frame;
}

Rect WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    throw EInvalidOperation("no screen");
  }
  // Leaves out reserved space: a 40-pixel panel under a 1920x1080 screen leaves a height of 1040.
  return ToRect(screen->availableGeometry());
}

}  // namespace forms::testing
