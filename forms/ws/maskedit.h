// The widget-set seam for masked edit fields. The component owns the editing
// model; the peer only shows its state and reports keys, paste and mouse
// selection, never editing its text itself.
#pragma once

#include <cstddef>
#include <string>

#include "forms/ws/edit.h"

namespace forms::ws {

enum class MaskKey { Left, Right, Home, End, Backspace, Delete, SelectAll, Enter, Escape };

// What the user did in a masked field; the component implements it. Every
// call runs the component's handling inside Dispatch and never throws.
class MaskEditEvents {
 public:
  virtual ~MaskEditEvents() = default;
  // Printable text typed (UTF-8), e.g. one keystroke or an input method's
  // commit.
  virtual void Typed(const std::string& text) noexcept = 0;
  // A key with a meaning in the field; shift extends the selection for the
  // moves. Returns false when the field had no use for the key (Escape in an
  // unedited field, Enter), which the toolkit may then pass on.
  virtual bool KeyPressed(MaskKey key, bool shift) noexcept = 0;
  // Text from the clipboard: a paste by keys or menu, and also a
  // middle-button paste of the X11 selection (with its text). The field
  // takes no drop: text comes in only through these and Typed, never
  // inserted by the toolkit itself.
  virtual void Pasted(const std::string& text) noexcept = 0;
  // The text to put on the clipboard for the selection (empty when none):
  // what a copy puts there. Changes nothing.
  virtual std::string SelectedText() const noexcept = 0;
  // The user cut the selection (keys, menu, a browser's cut event): the
  // field empties the selected positions as Delete does and returns their
  // text, which the backend puts on the clipboard as it does a copy's
  // (marked private for a privateCopy field). Empty, with nothing changed,
  // when there is no selection: the backend then leaves the clipboard as it
  // is. The backend never deletes the selection itself.
  virtual std::string Cut() noexcept = 0;
  // The user moved the cursor or selection with the mouse; positions count
  // characters of the shown text.
  virtual void SelectionMoved(std::size_t anchor, std::size_t cursor) noexcept = 0;
  // The check that WSMaskEdit::PostExitCheck asked for is due.
  virtual void ExitCheckDue() noexcept = 0;
};

// What the field shows: the text with the blank character in empty
// positions, and the selection from anchor to cursor (equal: none).
struct MaskEditView {
  std::string shown;
  std::size_t anchor = 0;
  std::size_t cursor = 0;
};

// The field is created showing view (text is view.shown; maxLength is not
// used: the mask gives the length) and reporting to events (null:
// nowhere). privateCopy: what the field holds is private (a card number):
// its copies to the clipboard are marked so that clipboard history, cloud
// clipboards and clipboard monitors keep none, and no input method or
// browser may remember or predict what is typed.
struct MaskEditState : EditState {
  MaskEditView view;
  MaskEditEvents* events = nullptr;
  bool privateCopy = false;
};

// WSControl::SetText and WSEdit::SetMaxLength are ignored: the shown text
// comes from ShowState and its length from the mask.
class WSMaskEdit : public WSEdit {
 public:
  using State = MaskEditState;
  // Where the peer reports to from now on (null: nowhere). The component
  // clears it before destroying the peer.
  virtual void SetMaskEvents(MaskEditEvents* events) = 0;
  virtual void SetPrivateCopy(bool privateCopy) = 0;
  virtual void ShowState(const MaskEditView& view) = 0;
  // The refusal signal of a key the field does not take: the platform's
  // default beep. A platform with none (a browser) keeps this default,
  // which does nothing.
  virtual void Beep() {}
  // The focus left while a refusal is due. Calls MaskEditEvents::ExitCheckDue
  // once the event being handled now (the one that moved the focus away) is
  // over, so that the field takes the focus back and reports outside the
  // toolkit's focus change. Until then no other control receives a mouse
  // button release: the click that moved the focus must not land. Nor may
  // a release that comes after the check ran (a person lets the button go
  // later than the toolkit handled the press): the refusal takes the focus
  // back, which a toolkit's pressed button takes as letting go (Qt,
  // Win32); where it does not (a browser), the backend drops the release
  // of a press that was already down when the check ran. A call
  // while a check is pending adds none: one check per attempt to leave
  // (with EventSink::FocusChanged reporting each loss once, the refusal
  // comes once).
  virtual void PostExitCheck() = 0;
};

}  // namespace forms::ws
