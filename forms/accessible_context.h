// What screen readers are told about a control beyond its name, found from
// the designed layout alone by one rule for every window:
// - a label right beside a field, on its right and level with it, and
//   naming no control itself, describes the field (its unit: "%", "years");
// - a label just above a run of radio buttons, over them and naming no
//   control, names their group.
#pragma once

#include <string>

namespace forms {

class TControl;
class TRadioButton;

// The caption of the label describing control, or "" when none does.
std::string DescriptionBeside(const TControl& control);

// The caption naming radio's group (Group() in radiobutton.h), or "".
std::string GroupCaption(const TRadioButton& radio);

}  // namespace forms
