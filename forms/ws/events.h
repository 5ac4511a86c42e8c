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
  // The keyboard focus entered (true) or left (false) the control.
  // Reported: each move of the focus from one control to another inside one
  // window, whoever made it (a click, the forms layer's SetFocus, after Tab
  // too, the toolkit itself), as FocusChanged(false) to the control that
  // had it, then FocusChanged(true) to the one that has it, each once per
  // move. Not reported, in either direction:
  // - moves that come with a window's activation: the focus leaving with
  //   its window when another window, a message box or another program
  //   becomes active, and returning when the window is active again (a
  //   window's first focus when it is shown may come either way: the forms
  //   layer does not depend on it);
  // - the focus going to a message box (WSApplication::ShowMessageBox) and
  //   coming back when the box closes;
  // - a loss to nothing (the focus cleared, or gone with no control of the
  //   window taking it), and the loss of a peer being destroyed.
  // A gain needs no loss before it (a window's first focus, or the next
  // control to take the focus after a loss to nothing): the forms layer
  // takes each report as it comes, so a backend never makes up the missing
  // half of a move.
  // So a masked field's exit check (WSMaskEdit::PostExitCheck) comes once
  // per attempt to leave the field: the refusal's box taking the focus and
  // giving it back must not report the field's loss a second time, which
  // would refuse twice.
  virtual void FocusChanged(bool focused) noexcept = 0;
  // A navigation key the forms layer handles itself, reported before the
  // toolkit acts on it: Tab and Shift+Tab (not Ctrl+Tab) pressed
  // anywhere in a window, to the focused control's sink or its window's
  // (the forms layer takes either), and Left, Right, Up and Down pressed on
  // a radio button, to that button's sink. The forms layer's tab order and
  // radio groups are the only keyboard navigation: the toolkit's own dialog
  // key handling never runs (no IsDialogMessage loop, no focus chain of the
  // toolkit's, no browser's sequential focus navigation). Returns true when
  // the forms layer handled the key (the backend then drops it), false to
  // let the toolkit process it as an ordinary key press of the focused
  // control (an arrow key moving the caret in an edit), never as the
  // toolkit's own focus navigation. Tab and Shift+Tab on a control of a
  // window always return true.
  virtual bool Navigate(NavKey key) noexcept = 0;
  // The user chose a radio button; the forms layer checks it and unchecks
  // the rest of its group.
  virtual void CheckedByUser() noexcept = 0;
  // The user asked to close a window (title bar, system menu, Alt+F4); the
  // forms layer decides what closing means, so the backend closes nothing
  // itself. Escape is no such request: it never closes a window (see
  // WSForm).
  virtual void CloseRequested() noexcept = 0;
  // The native client area now has this size (user resize), in 96-dpi
  // pixels: reported for every change the user or the window manager made
  // (dragging a border, maximising, restoring). A report of a size the
  // forms layer set itself (SetBounds, the size the window was created
  // with) may come too, as a toolkit that reports every resize sends it
  // (Qt): the forms layer takes the size as it is, so such a report
  // changes nothing.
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
