// The backend's half of the test seam: what the page shows, where it is
// and the names a screen reader gets.
#include "backend/web/web_testing.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

Rect ReadBounds(const TControl& control, bool frame) {
  int out[4] = {0, 0, 0, 0};
  if (kwt_bounds(HandleOf(control), frame ? 1 : 0, out) == 0) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return {out[0], out[1], out[2], out[3]};
}

}  // namespace

TWinControl* FocusedControl() { return dynamic_cast<TWinControl*>(ControlOfHandle(kwt_focused())); }

bool FrameIsTabStop(const TForm& form) { return kwt_close_shown(HandleOf(form)) != 0; }

TForm* ActiveModalForm() { return dynamic_cast<TForm*>(ControlOfHandle(kwt_top_modal())); }

std::string VisibleText(const TControl& control) { return TakeString(kwt_visible_text(HandleOf(control))); }

bool ShownChecked(const TControl& control) { return kwt_checked(HandleOf(control)) != 0; }

std::string AccessibleName(const TControl& control) {
  return TakeString(kwt_accessible_name(HandleOf(control)));
}

std::string ClipboardText() { return TakeString(kwt_clipboard()); }

// Browsers give a page no marker that keeps a copy out of clipboard
// histories: what is read is whether the copy went the private field's way.
bool ClipboardMarkedPrivate() { return kwt_clipboard_private() != 0; }

bool AcceptsInput(const TControl& control) { return kwt_accepts_input(HandleOf(control)) != 0; }

Rect NativeBounds(const TControl& control) { return ReadBounds(control, false); }

Rect FrameBounds(const TForm& form) { return ReadBounds(form, true); }

ws::WindowFrame NativeFrame(const TForm& form) {
  int out[4] = {0, 0, 0, 0};
  kwt_frame(HandleOf(form), out);
  return {out[0] != 0, out[1] != 0, out[2] != 0, out[3] != 0};
}

Rect WorkArea() {
  int out[4] = {0, 0, 0, 0};
  kwt_work_area(out);
  return {out[0], out[1], out[2], out[3]};
}

std::string ListedTitle() { return TakeString(kwt_title()); }

// A page is tied to its installed app by the manifest's id, not by the program.
std::string ProgramId() { return ""; }

}  // namespace forms::testing
