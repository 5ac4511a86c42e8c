// Frame-centred placement. Qt moves a top-level window by its frame's
// top-left corner, but knows the frame only after the window manager has
// framed the window.
#include "backend/qt/qt_centre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QThread>
#include <QVariant>
#include <QWindow>
#include <functional>

namespace backend::qt {

namespace {

// The frame of the last window the window manager framed; the next window
// most likely gets the same.
QMargins& LastFrame() {
  static QMargins frame;
  return frame;
}

// The frame, with the margins given, of a window of clientSize centred on
// the work area of its screen.
QRect CentredFrame(const QWidget& window, QSize clientSize, const QMargins& frame) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  const int width = clientSize.width() + frame.left() + frame.right();
  const int height = clientSize.height() + frame.top() + frame.bottom();
  return {QPoint(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2),
          QSize(width, height)};
}

void MoveCentred(QWidget& window, QSize clientSize, const QMargins& frame) {
  const QRect target = CentredFrame(window, clientSize, frame);
  if (target.isNull()) return;
  // Once the window has a native window, Qt moves it by the frame it last
  // knew of, which is none until the window is shown and may lag behind the
  // window manager after: the client area is placed instead, by this frame.
  if (window.windowHandle() != nullptr) {
    window.setGeometry(QRect(target.topLeft() + QPoint(frame.left(), frame.top()), clientSize));
  } else {
    window.move(target.topLeft());
  }
}

const char* const kSettledProperty = "kelvoSettled";

}  // namespace

bool WaitForWindowSystem(const std::function<bool()>& done) {
  constexpr qint64 kDeadlineMs = 5000;
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kDeadlineMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

namespace {

// Watches the frame for a short while after showing: once the window
// manager reports it, the window is placed again if it differs from the
// one assumed.
void FollowFrame(QWidget& window, QSize clientSize) {
  constexpr int kTicks = 50;
  constexpr int kIntervalMs = 10;
  auto* timer = new QTimer(&window);
  timer->setInterval(kIntervalMs);
  QObject::connect(timer, &QTimer::timeout, timer,
                   [timer, target = QPointer<QWidget>(&window), clientSize, ticks = 0]() mutable {
    const QWindow* handle = target ? target->windowHandle() : nullptr;
    if (handle == nullptr || ++ticks > kTicks) {
      timer->deleteLater();
      return;
    }
    const QMargins frame = handle->frameMargins();
    if (frame.isNull() || frame == LastFrame()) return;
    LastFrame() = frame;
    MoveCentred(*target, clientSize, frame);
  });
  timer->start();
}

}  // namespace

void CentreOnDesktop(QWidget& window, QSize clientSize) {
  const QWindow* handle = window.windowHandle();
  const QMargins known = handle != nullptr ? handle->frameMargins() : QMargins();
  MoveCentred(window, clientSize, known.isNull() ? LastFrame() : known);
  if (known.isNull()) FollowFrame(window, clientSize);
}

void SettleOnScreen(QWidget& window, bool centred, QSize clientSize) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return;
  WaitForWindowSystem([handle] { return handle->isExposed(); });
  if (centred) {
    // Exposed, the window is framed: it is placed by the frame Qt knows
    // now, and again should the window manager report another frame while
    // the move is under way (its frame extents can follow the mapping).
    QMargins placedBy = handle->frameMargins();
    MoveCentred(window, clientSize, placedBy);
    WaitForWindowSystem([&window, clientSize, handle, &placedBy] {
      const QMargins frame = handle->frameMargins();
      if (frame != placedBy) {
        placedBy = frame;
        MoveCentred(window, clientSize, frame);
        return false;
      }
      // The native window's frame, as the window manager reports it now.
      return handle->frameGeometry() == CentredFrame(window, clientSize, frame);
    });
    if (!placedBy.isNull()) LastFrame() = placedBy;
    // The widget keeps the frame it saw at its last move, which may be from
    // before the window manager framed it (the placing move then changed
    // nothing): a move to where it is makes it take the frame again.
    QMoveEvent moved(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &moved);
  }
  window.setProperty(kSettledProperty, true);
}

bool IsSettled(const QWidget& window) { return window.property(kSettledProperty).toBool(); }

}  // namespace backend::qt
