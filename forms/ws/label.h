// The widget-set seam for static text.
#pragma once

#include "forms/ws/control.h"

namespace forms::ws {

// A label shows its text (SetText) and takes no focus.
class WSLabel : public WSControl {
 public:
  // wordWrap: break the text into lines at blanks within the width.
  // autoSize: the label may grow to fit its text; otherwise it keeps its
  // bounds exactly. Only called when either differs from the default (no
  // wrap, auto size), so a widget set may ignore it.
  virtual void SetTextLayout(bool /*wordWrap*/, bool /*autoSize*/) {}
};

}  // namespace forms::ws
