// The widget-set seam for radio buttons. Grouping, arrow keys and the tab
// stop are the forms layer's: the peer only shows the state and reports.
#pragma once

#include <string>

#include "forms/ws/control.h"

namespace forms::ws {

// groupName: what screen readers call the button's group ("" for none);
// groupIndex (from 0) and groupSize: its place in the group, in tab order.
struct RadioButtonState : ControlState {
  bool checked = false;
  std::string groupName;
  int groupIndex = 0;
  int groupSize = 1;
};

// Reports a user's choice through EventSink::CheckedByUser and the arrow
// keys pressed on it through EventSink::Navigate, before the toolkit could
// move its own focus or check; never unchecks or checks itself (the forms
// layer calls SetChecked).
class WSRadioButton : public WSWinControl {
 public:
  using State = RadioButtonState;
  virtual void SetChecked(bool checked) = 0;
};

}  // namespace forms::ws
