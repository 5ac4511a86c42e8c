// Placing a top-level window with its whole frame centred on the desktop.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

namespace backend::qt {

// Moves window so that its frame (title bar and borders included) is
// centred on the work area of its screen. The window manager tells the
// frame's size only once a window is mapped: until then the last frame seen
// stands in, and for a short while after showing the window is moved again
// should its real frame differ. clientSize is the size the window is given.
void CentreOnDesktop(QWidget& window, QSize clientSize);

// Delivers events until done() holds, for at most a few seconds; false if
// it never did. For what the window system answers in its own time (a
// window manager maps, moves and activates windows later than Qt's queue
// runs dry, and later still on a busy machine).
bool WaitForWindowSystem(const std::function<bool()>& done);
// Waits, delivering events, for at most a few seconds, until window (just
// shown) is on the screen as the window manager leaves it: mapped, framed
// and, when centred, its frame centred as CentreOnDesktop would place it.
// What runs next reads the window's final geometry. With no window manager
// this takes no longer than the X server's answer.
void SettleOnScreen(QWidget& window, bool centred, QSize clientSize);
// Whether SettleOnScreen has finished with window.
bool IsSettled(const QWidget& window);

}  // namespace backend::qt

