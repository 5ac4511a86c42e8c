// The way back from a native peer to its component. A backend reports what
// the user did through an EventSink; every entry runs inside Dispatch, so a
// handler's exception reaches the default error report and never unwinds
// through the toolkit.
#pragma once

#include <functional>
#include <string>

namespace forms {
class TControl;
}

namespace forms::ws {

// Runs fn; any exception it lets through goes to Application()'s default
// error report and the program carries on. Never throws.
void Dispatch(const std::function<void()>& fn) noexcept;

// Keys the forms layer navigates with itself (tab chain, radio groups).
enum class NavKey { Tab, ShiftTab, Left, Right, Up, Down };

class EventSink {
 public:
  explicit EventSink(TControl& control) : m_control(control) {}

  // The user pressed the control (mouse, Space, Enter on a button).
  void Clicked() noexcept;
  // The user changed the control's text; text is the whole new text (UTF-8).
  void TextEdited(const std::string& text) noexcept;
  // The native focus entered (true) or left (false) the control.
  void FocusChanged(bool focused) noexcept;
  // A navigation key reached the control. Returns true when the forms layer
  // handled it (the backend then drops the key), false to let the toolkit
  // process it.
  bool Navigate(NavKey key) noexcept;
  // The user chose a radio button; the forms layer checks it and unchecks
  // the rest of its group.
  void CheckedByUser() noexcept;
  // The user asked to close a window (title bar, system menu).
  void CloseRequested() noexcept;
  // The native client area now has this size (user resize).
  void Resized(int clientWidth, int clientHeight) noexcept;

  TControl& Control() const { return m_control; }

 private:
  TControl& m_control;
};

}  // namespace forms::ws
