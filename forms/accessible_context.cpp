#include "forms/accessible_context.h"

#include <algorithm>
#include <vector>

#include "forms/label.h"
#include "forms/radiobutton.h"

namespace forms {

namespace {

// Beside: at most this far right of the field's right edge, in layout
// pixels; above: at most this far over the topmost button.
constexpr int kBesideGap = 16;
constexpr int kAboveGap = 24;

// The labels on control's parent that name no control: the free texts a
// rule may give to a control.
std::vector<const TLabel*> FreeLabelsBy(const TControl& control) {
  std::vector<const TLabel*> labels;
  const TWinControl* parent = control.Parent();
  if (parent == nullptr) return labels;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i));
    if (label != nullptr && label->FocusControl() == nullptr && !label->Caption().empty()) {
      labels.push_back(label);
    }
  }
  return labels;
}

bool Overlap(int start, int length, int otherStart, int otherLength) {
  return start < otherStart + otherLength && otherStart < start + length;
}

}  // namespace

std::string DescriptionBeside(const TControl& control) {
  const int right = control.Left() + control.Width();
  for (const TLabel* label : FreeLabelsBy(control)) {
    const int gap = label->Left() - right;
    if (gap >= 0 && gap <= kBesideGap &&
        Overlap(label->Top(), label->Height(), control.Top(), control.Height())) {
      return label->Caption();
    }
  }
  return {};
}

std::string GroupCaption(const TRadioButton& radio) {
  const std::vector<TRadioButton*> group = radio.Group();
  if (group.size() < 2) return {};
  int top = group.front()->Top();
  int left = group.front()->Left();
  int right = left;
  for (const TRadioButton* member : group) {
    top = std::min(top, member->Top());
    left = std::min(left, member->Left());
    right = std::max(right, member->Left() + member->Width());
  }
  for (const TLabel* label : FreeLabelsBy(radio)) {
    const int gap = top - (label->Top() + label->Height());
    if (gap >= 0 && gap <= kAboveGap && Overlap(label->Left(), label->Width(), left, right - left)) {
      return label->Caption();
    }
  }
  return {};
}

}  // namespace forms
