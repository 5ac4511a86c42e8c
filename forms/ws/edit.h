// The widget-set seam for single-line edit fields.
#pragma once

#include <string>
#include <string_view>

#include "forms/ws/control.h"

namespace forms::ws {

// Reports typing through EventSink::TextEdited. SetText from code is
// announced to screen readers as a text change.
class WSEdit : public WSWinControl {
 public:
  // Most characters the user may type; 0 = no limit.
  virtual void SetMaxLength(int maxLength) = 0;
};

// Defined by the forms layer: what a paste of clipboard (UTF-8) inserts
// into a one-line field, on every backend alike: only its first line, as a
// Windows one-line field takes it (a value copied with its line break then
// still converts). Backends apply it to every paste into a WSEdit. Never
// throws except bad_alloc.
std::string OneLinePaste(std::string_view clipboard);

}  // namespace forms::ws
