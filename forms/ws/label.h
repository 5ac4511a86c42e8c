// The widget-set seam for static text.
#pragma once

#include "forms/ws/control.h"

namespace forms::ws {

// wordWrap: break the text into lines at blanks within the width.
struct LabelState : ControlState {
  bool wordWrap = false;
};

// A label shows its text within the bounds it is given and takes no focus.
// Its size is the forms layer's, measured with its parent's MeasureText:
// the peer never resizes itself. When the scale it shows at changes, the
// peer reports EventSink::ScaleChanged so that it is measured again.
class WSLabel : public WSControl {
 public:
  using State = LabelState;
  virtual void SetWordWrap(bool wordWrap) = 0;
};

}  // namespace forms::ws
