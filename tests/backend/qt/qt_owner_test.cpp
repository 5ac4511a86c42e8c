// One taskbar entry for the program: each tool window belongs to the
// launcher and each message box to the window that raised it, as Qt's
// transient parent (which becomes WM_TRANSIENT_FOR on X11 and xdg_toplevel's
// parent on Wayland); the windows stay application-modal and centred on the
// desktop, not on their owner. A box's owner has the keyboard again once the
// box closes, and the launcher once a tool closes.
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/KelvoUUnit.h"
#include "backend/qt/qt_peer.h"
#include "forms/button.h"
#include "forms/dialogs.h"
#include "forms/edit.h"
#include "window_support.h"

namespace {

QWidget* WidgetOf(const forms::TControl& control) {
  return backend::qt::QtPeerBase::WidgetOf(control.Peer());
}

// The window that has the keyboard, as Qt sees it.
const QWidget* ActiveWindow() { return QApplication::activeWindow(); }

using gui::RealMessageBoxes;

// How far the centre of window lies from the centre of the screen's work
// area, as the larger of the two axes.
int OffCentre(const QWidget& window) {
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QPoint offset = window.frameGeometry().center() - centre;
  return std::max(std::abs(offset.x()), std::abs(offset.y()));
}

class QtOwnerTest : public gui::LauncherTest {};

TEST_F(QtOwnerTest, EachToolBelongsToTheLauncherAndStaysModalAndCentredOnTheDesktop) {
  QWidget* launcher = WidgetOf(*m_launcher);
  ASSERT_NE(launcher->windowHandle(), nullptr);
  EXPECT_EQ(launcher->windowHandle()->transientParent(), nullptr)
      << "the launcher is the program's taskbar entry";
  // Away from the centre, so that a tool centred on its owner shows.
  launcher->move(0, 0);
  for (forms::TButton* button : {m_launcher->Button1, m_launcher->Button2, m_launcher->Button3}) {
    SCOPED_TRACE(button->Caption());
    bool shown = false;
    gui::WhenModal([&](forms::TForm& tool) {
      shown = true;
      const QWidget* widget = WidgetOf(tool);
      ASSERT_TRUE(widget->isWindow());
      ASSERT_NE(widget->windowHandle(), nullptr);
      EXPECT_EQ(widget->windowHandle()->transientParent(), launcher->windowHandle());
      EXPECT_EQ(widget->windowModality(), Qt::ApplicationModal);
      EXPECT_LE(OffCentre(*widget), 2);
      gui::CloseFromTitleBar(tool);
    });
    forms::testing::Click(*button);
    EXPECT_TRUE(shown);
  }
}

TEST_F(QtOwnerTest, AMessageBoxBelongsToTheToolThatRaisedItAndIsCentredOnTheDesktop) {
  RealMessageBoxes real;
  const QWindow* tool = nullptr;
  const QWindow* owner = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  int offCentre = -1;
  gui::WhenModal([&](forms::TForm& form) {
    QWidget* widget = WidgetOf(form);
    tool = widget->windowHandle();
    widget->move(0, 0);  // a box centred on the tool would follow it
    forms::testing::AnswerNextMessageBox(forms::testing::Key::Escape, [&](const auto&) {
      const QWidget* box = QApplication::activeModalWidget();
      owner = box->windowHandle()->transientParent();
      modality = box->windowModality();
      offCentre = OffCentre(*box);
    });
    forms::ShowMessage("Enter please nonzero value for Principal");
    gui::CloseFromTitleBar(form);
  });
  forms::testing::Click(*m_launcher->Button2);

  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(owner, tool);
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_GE(offCentre, 0);
  EXPECT_LE(offCentre, 2);
}

// The window a box belonged to has the keyboard again once the box closes,
// with the focus on the field complained about: nothing but the program
// gives it back where no window manager runs.
TEST_F(QtOwnerTest, TheToolIsActiveAgainWithItsFaultyFieldFocusedOnceItsMessageBoxCloses) {
  RealMessageBoxes real;
  const QWidget* tool = nullptr;
  gui::WhenModal([&](forms::TForm& form) {
    tool = WidgetOf(form);
    forms::TWinControl* rate = &gui::Find<forms::TEdit>(form, "edRate");
    forms::testing::TypeText(gui::Find<forms::TEdit>(form, "edPrincipal"), "1000");
    forms::testing::TypeText(*rate, "abc");
    forms::testing::TypeText(gui::Find<forms::TEdit>(form, "edTerm"), "1");
    forms::testing::AnswerNextMessageBox(forms::testing::Key::Enter, [](const auto&) {});
    forms::testing::Click(gui::Find<forms::TButton>(form, "btnCalculate"));
    // Qt activates the tool again once the box's window has gone.
    EXPECT_TRUE(gui::Eventually(ActiveWindow, tool));
    EXPECT_TRUE(gui::Eventually(forms::testing::FocusedControl, rate));
    gui::CloseFromTitleBar(form);
  });
  forms::testing::Click(*m_launcher->Button2);
  ASSERT_NE(tool, nullptr);
}

// The launcher has the keyboard again once a tool closes, with the focus on
// the button that opened it, so the next key reaches that button: nothing
// but the program gives it back where no window manager runs.
TEST_F(QtOwnerTest, TheLauncherIsActiveAgainOnTheButtonThatOpenedAToolOnceTheToolCloses) {
  const QWidget* launcher = WidgetOf(*m_launcher);
  struct Closing {
    forms::TButton* opener;
    const char* exitButton;  // null: closed from the title bar
  };
  for (const Closing closing :
       {Closing{m_launcher->Button1, nullptr}, Closing{m_launcher->Button2, "Button1"},
        Closing{m_launcher->Button2, nullptr}, Closing{m_launcher->Button3, "Button2"}}) {
    SCOPED_TRACE(closing.opener->Caption() + (closing.exitButton ? ", \"Exit\"" : ", title bar"));
    gui::WhenModal([&](forms::TForm& tool) {
      if (closing.exitButton != nullptr) {
        forms::testing::Click(gui::Find<forms::TButton>(tool, closing.exitButton));
      } else {
        gui::CloseFromTitleBar(tool);
      }
    });
    forms::testing::Click(*closing.opener);

    EXPECT_TRUE(gui::Eventually(ActiveWindow, launcher));
    EXPECT_TRUE(gui::Eventually(forms::testing::FocusedControl, static_cast<forms::TWinControl*>(closing.opener)));
    ASSERT_TRUE(gui::Eventually([] { return QGuiApplication::focusWindow() != nullptr; }, true))
        << "no window takes the keys typed next";
    bool reopened = false;
    gui::WhenModal([&](forms::TForm&) { reopened = true; });
    forms::testing::PressKey(forms::testing::Key::Enter);
    EXPECT_TRUE(reopened);
  }
}

TEST_F(QtOwnerTest, AMessageBoxWithNoWindowShownBelongsToNone) {
  RealMessageBoxes real;
  WidgetOf(*m_launcher)->hide();
  bool seen = false;
  const QWindow* owner = nullptr;
  forms::testing::AnswerNextMessageBox(forms::testing::Key::Enter, [&](const auto&) {
    seen = true;
    owner = QApplication::activeModalWidget()->windowHandle()->transientParent();
  });
  forms::ShowMessage("Enter please nonzero value for Principal");
  EXPECT_TRUE(seen);
  EXPECT_EQ(owner, nullptr);
}

}  // namespace
