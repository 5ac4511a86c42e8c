// Placing a top-level window with its whole frame centred on the desktop.
#pragma once

#include <QSize>
#include <QWidget>

namespace backend::qt {

// Moves window so that its frame (title bar and borders included) is
// centred on the work area of its screen. The window manager tells the
// frame's size only once a window is mapped: until then the last frame seen
// stands in, and for a short while after showing the window is moved again
// should its real frame differ. clientSize is the size the window is given.
void CentreOnDesktop(QWidget& window, QSize clientSize);

}  // namespace backend::qt
