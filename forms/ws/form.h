// The widget-set seam for top-level windows.
#pragma once

#include <functional>

#include "forms/ws/control.h"

namespace forms::ws {

struct WindowFrame {
  bool sizeable = true;
  bool systemMenu = true;
  bool minimize = true;
  bool maximize = true;
};

// A window is created hidden (visible is always false) with its frame, its
// caption (text) and its client size (width, height; left and top are not
// used): Show or RunModal shows it. Its font is the one its controls
// inherit; each control is created with its own. centred says that it will
// be shown centred, so that a backend can make it in that place.
struct FormState : ControlState {
  WindowFrame frame;
  bool centred = false;
};

// A form's factory gets the window that owns it as its parent: null for the
// main window, the main window's peer for every other one. The owner is
// given at creation and never changes. The window's controls are created
// after it, as its children.
//
// Keys: Escape never closes a window, modal or not (a toolkit's dialog that
// closes or cancels on Escape must be kept from it; in a masked field
// Escape goes to the field, MaskKey::Escape). Tab, Shift+Tab and a radio
// group's arrow keys go to the forms layer (EventSink::Navigate); the
// toolkit's own dialog navigation is not used.
// Minimising: the program's windows go and come back together. A window
// the user minimises takes its owner with it (and so every window of the
// program), and restoring any of them brings them all back; the backend
// does so wherever the window system does not.
class WSForm : public WSWinControl {
 public:
  using State = FormState;
  // SetBounds on a form gives the client size; left/top are ignored.
  // WSControl::SetVisible is never called on a form: Show, Hide and
  // RunModal show and hide it, and its factory gets visible false.
  // WSWinControl::SetFocus on a form (a TForm::SetFocus of the program's
  // own; the tools never make one) puts the focus on the window itself, and
  // HasFocus says whether the window itself, not one of its controls, has
  // it.
  virtual void SetFrame(const WindowFrame& frame) = 0;
  // Shows the window; when centre is true, with its whole frame (title bar
  // and borders included) centred on the desktop's work area. Once the
  // events pending then are delivered (forms::testing::ProcessEvents), the
  // window is shown and placed, its geometry final, and, unless a modal
  // window keeps the keys, it is the active window. A window manager maps,
  // frames, places and activates a window later than the toolkit's own
  // queue runs dry: the backend waits for that, with a deadline.
  virtual void Show(bool centre) = 0;
  virtual void Hide() = 0;
  // Shows the window application-modal (centred when centre is true): the
  // program's other windows take no input until it ends, through the
  // toolkit's real input path (a click on another window reaches none of
  // its controls, with or without a window manager). Runs a nested event
  // loop until EndModal; onShown runs once inside that loop once the window
  // is visible, placed and laid out: its geometry (NativeBounds,
  // FrameBounds) is then final, as a window manager placed it, and reads
  // of it give what the user sees. onShown may itself show a message box
  // or run another window modally. Returns after EndModal with the window hidden: the
  // other windows take input again first, so that the owner becomes the
  // active window as this one goes, with its focus where it was, whether or
  // not a window manager runs.
  virtual void RunModal(bool centre, const std::function<void()>& onShown) = 0;
  // Ends this window's RunModal: its loop returns once the event being
  // handled is over (or as soon as it starts, when called before).
  virtual void EndModal() = 0;
  // Tab went on from the window's last tab stop (Shift+Tab back from its
  // first). A frame with a control of its own for the keyboard (the
  // browser's title bar close button) gives it the focus and returns true:
  // the window's round of tab stops ends there, and the next Tab comes back
  // to the first. A desktop frame has none: false, and the focus wraps.
  virtual bool FocusFrameOnWrap(bool /*forward*/) { return false; }
};

}  // namespace forms::ws
