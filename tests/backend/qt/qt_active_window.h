// A new window shown and waited for until it is the active one: on a real X
// server the activation comes later than the showing, and typing into a
// window that is not active finds no focus.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "backend/qt/qt_peer.h"
#include "window_support.h"

namespace qt_test {

template <class Window>
Window* ShowActive() {
  Window* window = gui::ShowNew<Window>();
  QWidget* widget = backend::qt::QtPeerBase::WidgetOf(window->Peer());
  QElapsedTimer waited;
  waited.start();
  constexpr qint64 kDeadlineMs = 10000;
  while (QApplication::activeWindow() != widget && waited.elapsed() < kDeadlineMs) {
    if (widget != nullptr) widget->activateWindow();
    forms::testing::ProcessEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  const QWidget* active = QApplication::activeWindow();
  EXPECT_EQ(active, widget) << "after " << waited.elapsed() << " ms the active window is "
                            << (active != nullptr ? active->windowTitle().toStdString() : "none");
  return window;
}

}  // namespace qt_test
