// Shared by the window tests: a fixture that records
// message boxes and cleans up the application's windows, and a modal hook
// that always ends the modal showing it was given.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace app {
class TfrmKelvoU;
}

namespace gui {

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  forms::testing::MessageRecorder recorder;
};

// Presses key (Tab or Shift+Tab), and once more where the focus went to the
// active window's frame (forms::testing::FrameIsTabStop): the next control
// of the round, on every backend.
void PressKeyPastFrame(forms::testing::Key key);

// Runs body inside the next modal showing, then closes that window if body
// left it open (a failed assertion must not leave the test hanging).
void WhenModal(std::function<void(forms::TForm&)> body);

// The component of that name on form, as a T (fails the test when absent).
template <class T>
T& Find(forms::TComponent& form, const std::string& name) {
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (component == nullptr) {
    throw std::runtime_error("no " + name + " on " + form.Name());
  }
  return *component;
}

// A new window of class Window owned by the application, shown modeless.
template <class Window>
Window* ShowNew() {
  auto* window = new Window(&forms::Application());
  window->Show();
  forms::testing::ProcessEvents();
  return window;
}

// Closes a window the way its title bar's close button does.
void CloseFromTitleBar(forms::TForm& form);

// Presses a tool button of the launcher and runs check inside the tool's
// modal window; check must end the showing itself (its "Exit"). Returns the
// instance that was shown.
template <class Tool>
Tool* OpenFromLauncher(forms::TControl& toolButton, const std::function<void(Tool&)>& check) {
  Tool* shown = nullptr;
  WhenModal([&](forms::TForm& form) {
    shown = dynamic_cast<Tool*>(&form);
    ASSERT_NE(shown, nullptr);
    check(*shown);
    EXPECT_NE(form.ModalResult(), forms::mrNone) << "\"Exit\" did not end the modal showing";
  });
  forms::testing::Click(toolButton);
  EXPECT_EQ(forms::testing::ActiveModalForm(), nullptr);
  return shown;
}

// The launcher made and shown the way the program starts it (the
// application's main form, no tool opened yet), for tests that open tools
// the way a user does.
class LauncherTest : public GuiTest {
 protected:
  void SetUp() override;

  app::TfrmKelvoU* m_launcher = nullptr;
};

}  // namespace gui

namespace forms::testing {
// Readable failure output for recorded boxes.
inline void PrintTo(const RecordedMessage& message, std::ostream* out) {
  *out << (message.kind == ws::MessageKind::Error ? "error" : "message") << " \""
       << message.text << "\" under \"" << message.caption << "\"";
}
}  // namespace forms::testing
