// Shared by the window tests: a fixture that records
// message boxes and cleans up the application's windows, and a modal hook
// that always ends the modal showing it was given.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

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

// Real message boxes instead of the recorded ones, for as long as it lives.
struct RealMessageBoxes {
  decltype(forms::Application().OnMessageBox) saved =
      std::exchange(forms::Application().OnMessageBox, nullptr);
  ~RealMessageBoxes() { forms::Application().OnMessageBox = saved; }
};

// Closes a window the way its title bar's close button does.
void CloseFromTitleBar(forms::TForm& form);

// How long Eventually waits: long enough for Wine on two busy cores.
inline constexpr std::chrono::milliseconds kEventDeadline{10000};

// Delivers the events pending now and, where the loop runs on threads of
// its own (every backend but the browser's), gives them a moment to come.
void LetEventsArrive();

// Whether read() gives want, read after each round of events until it does
// or the deadline passes: the window system may answer input an event
// later (the page's events a task later, a window activated once the one
// before it has gone, a screen reader's event delivered through the queue).
// The failure says what the last read gave.
// EXPECT_TRUE(gui::Eventually([&] { return FocusedControl(); }, field));
template <class Read, class Want>
::testing::AssertionResult Eventually(Read read, const Want& want,
                                      std::chrono::milliseconds deadline = kEventDeadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    const auto seen = read();
    if (seen == want) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() > end) {
      return ::testing::AssertionFailure() << "after " << deadline.count() << " ms it reads "
                                           << ::testing::PrintToString(seen) << ", not "
                                           << ::testing::PrintToString(want);
    }
    LetEventsArrive();
  }
}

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

namespace forms {
// Readable failure output for controls: their names.
inline void PrintTo(const TControl* control, std::ostream* out) {
  *out << (control != nullptr ? "the control " + control->Name() : std::string("no control"));
}
inline void PrintTo(TControl* control, std::ostream* out) { PrintTo(static_cast<const TControl*>(control), out); }
inline void PrintTo(TWinControl* control, std::ostream* out) { PrintTo(static_cast<const TControl*>(control), out); }
}  // namespace forms

namespace forms::testing {
// Readable failure output for recorded boxes.
inline void PrintTo(const RecordedMessage& message, std::ostream* out) {
  *out << (message.kind == ws::MessageKind::Error ? "error" : "message") << " \""
       << message.text << "\" under \"" << message.caption << "\"";
}
}  // namespace forms::testing
