// The widget-set seam for single-line edit fields.
#pragma once

#include "forms/ws/control.h"

namespace forms::ws {

// Reports typing through EventSink::TextEdited. SetText from code is
// announced to screen readers as a text change.
class WSEdit : public WSWinControl {
 public:
  // Most characters the user may type; 0 = no limit.
  virtual void SetMaxLength(int maxLength) = 0;
};

}  // namespace forms::ws
