// The forms layer's input for tests, built from the backend's own key
// presses, so that every backend types the same way. A file of its own: a
// test without a backend (the fake widget set) links the rest of the seam.
#include "forms/control.h"
#include "forms/testing.h"

namespace forms::testing {

void TypeText(TWinControl& control, std::string_view text) {
  control.SetFocus();
  ProcessEvents();
  PressKey(Key::End);
  TypeKeys(text);
}

}  // namespace forms::testing
