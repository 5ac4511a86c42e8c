// Message boxes for window units.
#pragma once

#include <string_view>

namespace forms {

// Shows text (UTF-8) in a modal box centred on the screen: no icon, one "OK"
// button (Enter or Escape also dismisses it), the application title as
// caption. Returns when the user has dismissed it. Throws what the backend
// throws.
void ShowMessage(std::string_view text);

}  // namespace forms
