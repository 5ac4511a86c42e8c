// The widget-set seam for single-line edit fields.
#pragma once

#include "forms/ws/control.h"

namespace forms::ws {

// maxLength: most characters the user may type; 0 = no limit. Text set from
// code is never cut.
struct EditState : ControlState {
  int maxLength = 0;
};

// Reports typing through EventSink::TextEdited. SetText from code is
// announced to screen readers as a text change. Every paste into the field
// (keys, menu, mouse) inserts only ws::OneLinePaste of the clipboard's text
// (services.h); so does a middle-button paste of the X11 selection, with
// the selection's text in place of the clipboard's.
class WSEdit : public WSWinControl {
 public:
  using State = EditState;
  virtual void SetMaxLength(int maxLength) = 0;
};

}  // namespace forms::ws
