// The way back from a native peer to its component. A backend reports what
// the user did through the EventSink it was given with the peer; the forms
// layer's controls implement it, each entry running the component's handling
// so that a handler's exception reaches the default error report and never
// unwinds through the toolkit.
#pragma once

#include <string>

namespace forms::ws {

// Keys the forms layer navigates with itself (tab chain, radio groups).
enum class NavKey { Tab, ShiftTab, Left, Right, Up, Down };

class EventSink {
 public:
  // The user pressed the control (mouse, Space, Enter on a button).
  virtual void Clicked() noexcept = 0;
  // The user changed the control's text; text is the whole new text (UTF-8).
  virtual void TextEdited(const std::string& text) noexcept = 0;
  // The native focus entered (true) or left (false) the control.
  virtual void FocusChanged(bool focused) noexcept = 0;
  // A navigation key reached the control. Returns true when the forms layer
  // handled it (the backend then drops the key), false to let the toolkit
  // process it.
  virtual bool Navigate(NavKey key) noexcept = 0;
  // The user chose a radio button; the forms layer checks it and unchecks
  // the rest of its group.
  virtual void CheckedByUser() noexcept = 0;
  // The user asked to close a window (title bar, system menu, Alt+F4).
  virtual void CloseRequested() noexcept = 0;
  // The native client area now has this size (user resize), in 96-dpi
  // pixels.
  virtual void Resized(int clientWidth, int clientHeight) noexcept = 0;
  // The control now shows at another scale (its window moved to a monitor
  // of another dpi): what the forms layer measured for it (a label's text,
  // WSWinControl::MeasureText) is to be measured again.
  virtual void ScaleChanged() noexcept = 0;

 protected:
  EventSink() = default;
  ~EventSink() = default;
  EventSink(const EventSink&) = default;
  EventSink& operator=(const EventSink&) = default;
};

}  // namespace forms::ws
