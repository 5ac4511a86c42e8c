// The widget-set seam, base families: what every native control and every
// native container must do. A backend implements these.
//
// The contract, for every family:
// - A peer is created once, from the component's whole state (the family's
//   State struct, given to the factory: see registry.h), when its window is
//   first shown or when the control is put on a window that has one. The
//   backend builds the native control from that state in one step: placed,
//   sized, with its font, text, enabled state, accessible name and
//   visibility, and the family's own state. The forms layer then makes no
//   call to set what the state already said.
// - The setters are for later changes only; each takes effect at once.
//   Creating a peer reports nothing to the sink.
// - Sizes and positions are 96-dpi pixels; the backend scales them to the
//   scale its window shows at.
// - The peer reports what the user did through the EventSink it was created
//   with (events.h), and never changes the component's state itself.
#pragma once

#include <string>

namespace forms::ws {

// A font as the peer needs it: pixel height at 96 dpi (the layouts' -11 is
// pixelHeight 11).
struct NativeFont {
  std::string name;
  int pixelHeight = 11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

struct NativeSize {
  int width = 0;
  int height = 0;
};

// What every control is created with. Bounds are relative to the parent's
// client area; text is the caption or text (UTF-8), whichever the control
// shows; accessibleName is the name a screen reader announces it by, and
// accessibleDescription what it adds after it (a field's unit), if anything.
struct ControlState {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;
  NativeFont font;
  std::string accessibleName;
  std::string accessibleDescription;
  bool enabled = true;
  bool visible = true;
};

class WSControl {
 public:
  // The state a peer of this family is created with.
  using State = ControlState;

  virtual ~WSControl() = default;
  // Position relative to the parent's client area, in 96-dpi pixels.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Caption or text (UTF-8), whichever the control shows.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetFont(const NativeFont& font) = 0;
  // The name a screen reader announces for the control.
  virtual void SetAccessibleName(const std::string& name) = 0;
};

// Why the focus moves: kProgram for the program's own moves (a window shown,
// a refused field taking it back), kForward and kBackward for the user's
// keyboard moves (Tab, and Right or Down in a radio group; Shift+Tab, Left or
// Up), which the toolkit then marks with its keyboard focus indicator.
enum class FocusMove { kProgram, kForward, kBackward };

class WSWinControl : public WSControl {
 public:
  // Moves the native keyboard focus to the control; the move is reported
  // like any other (EventSink::FocusChanged, events.h). Called only on a
  // control of a shown window (TWinControl::SetFocus keeps the choice in
  // the form until then).
  virtual void SetFocus(FocusMove move) = 0;
  // Whether the control has the keyboard focus now, as the toolkit says:
  // the focus widget of its window, with that window the active one (a
  // control of an inactive window, or of a window whose focus went to a
  // message box, has none). TWinControl::Focused answers with it.
  virtual bool HasFocus() const = 0;
  // The size, in 96-dpi pixels, that a label on this control needs to show
  // text in font whole, at the scale this control shows at now: one line
  // per line of text when !wordWrap (width is then ignored), or the text
  // broken at blanks within width when wordWrap (the width returned is then
  // at most width, unless a single word is wider). The forms layer sizes
  // labels with it before their peers exist. Needs no shown window.
  virtual NativeSize MeasureText(const std::string& text, const NativeFont& font, bool wordWrap,
                                 int width) const = 0;
};

}  // namespace forms::ws
