// The keyboard across the Qt windows: which focus moves Qt is told are the
// keyboard's, whether the user is working by keyboard, and Alt+F4.
#pragma once

#include <QWidget>

#include "forms/ws/control.h"

namespace backend::qt {

// The focus reason for a move of the forms layer: Qt's styles draw the
// focus frame of a button or radio button only for a keyboard reason.
Qt::FocusReason FocusReasonOf(forms::ws::FocusMove move);

// Installs, once, the application-wide watch behind the two below.
void WatchKeyboard();

// A window that becomes active again as the keyboard closed what was over
// it (a message box, a tool) shows where its focus is, as it would had
// the user tabbed there; after a click it stays as it was.
void ShowFocusIfByKeyboard(QWidget& window);

}  // namespace backend::qt
