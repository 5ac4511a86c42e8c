// TRadioButton: one group per parent, arrow keys within the group, one tab
// stop per group.
#include "forms/radiobutton.h"

#include <algorithm>

#include "forms/accessible_context.h"
#include "forms/layout.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/registry.h"

namespace forms {

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {}

bool TRadioButton::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name == "Checked") {
    SetChecked(property.value.AsBoolean());
    return true;
  }
  return TWinControl::SetProperty(property, context);
}

// The others are unchecked before this flag is set, so two are not checked at once. The nested
// call passes false and skips the group scan, which ends the recursion. No Click here: the callers
// that handle user input add it.
void TRadioButton::SetChecked(bool checked) {
  if (checked) {
    for (TRadioButton* other : Group()) {
      if (other != this && other->m_checked) {
        other->SetChecked(false);
      }
    }
  }
  m_checked = checked;
  if (auto* peer = dynamic_cast<ws::WSRadioButton*>(Peer())) {
    peer->SetChecked(checked);
  }
}

// Rebuilt from the parent's tab list on each call, so it holds no copy that could go stale; other
// kinds of control are left out.
std::vector<TRadioButton*> TRadioButton::Group() const {
  std::vector<TRadioButton*> group;
  if (Parent() == nullptr) {
    group.push_back(const_cast<TRadioButton*>(this));
    return group;
  }
  for (TWinControl* control : Parent()->TabList()) {
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      group.push_back(radio);
    }
  }
  return group;
}

bool TRadioButton::IsTabStop() const {
  if (!TabStop()) {
    return false;
  }
  if (m_checked) {
    return true;
  }
  const std::vector<TRadioButton*> group = Group();
  const bool anyChecked = std::any_of(group.begin(), group.end(),
                                      [](const TRadioButton* radio) { return radio->m_checked; });
  // Reached only by an unchecked button. With A, B and C all unchecked only A can stop Tab; once B
  // is checked, A no longer does.
  return !anyChecked && group.front() == this;
}

std::unique_ptr<ws::WSControl> TRadioButton::CreatePeer(ws::WSWinControl* parent) {
  ws::RadioButtonState state;
  FillState(state);
  state.checked = m_checked;
  const std::vector<TRadioButton*> group = Group();
  state.groupName = GroupCaption(*this);
  // Counts from zero: the second of three buttons gets index 1 and size 3.
  state.groupIndex = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
  state.groupSize = static_cast<int>(group.size());
  return ws::CreatePeer<ws::WSRadioButton>(Events(), parent, state);
}

void TRadioButton::PeerCheckedByUser() {
  // Checked before Click, so whatever Click runs already sees the new state.
  SetChecked(true);
  Click();
}

bool TRadioButton::PeerNavigate(ws::NavKey key) {
  const bool forward = key == ws::NavKey::Right || key == ws::NavKey::Down;
  const bool backward = key == ws::NavKey::Left || key == ws::NavKey::Up;
  if (!forward && !backward) {
    return TWinControl::PeerNavigate(key);
  }
  const std::vector<TRadioButton*> group = Group();
  const auto count = static_cast<std::ptrdiff_t>(group.size());
  const std::ptrdiff_t here = std::find(group.begin(), group.end(), this) - group.begin();
  // Steps 1 to count - 1 visit each other button at most once and never come back to this one;
  // those that cannot take the focus are passed over.
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    // Adding count corrects the negative remainder C++ gives: going back from index 0 of 3, -1
    // becomes 2. Going forward from 2 wraps to 0.
    const std::ptrdiff_t index = ((here + (forward ? step : -step)) % count + count) % count;
    TRadioButton* next = group[static_cast<std::size_t>(index)];
    if (next->CanFocus()) {
      next->FocusBy(forward ? ws::FocusMove::kForward : ws::FocusMove::kBackward);
      next->SetChecked(true);
      next->Click();
      return true;
    }
  }
  // Also true when no other button can take the focus; focus and check then stay where they are.
  return true;
}

}  // namespace forms
