// TWinControl: child controls, tab order and focus navigation.
#include <algorithm>
#include <stdexcept>

#include "forms/control.h"
#include "forms/exceptions.h"
#include "forms/form.h"
#include "forms/layout.h"

namespace forms {

// Keeps a container's children in m_controls and derives the keyboard order from them: TabList
// sorts the windowed children, CollectTabStops flattens those lists into one chain, and
// FindNextControl walks the chain as a ring. A Tab reported by a peer enters at PeerNavigate and
// reaches the native control through SelectNext and FocusBy. The form's m_activeControl is the
// shared state, written by FocusBy before a native move and by PeerFocusChanged when the toolkit
// reports a gain.
TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children go first, while this is still a whole TWinControl they can
  // leave; then those on it that others own.
  DestroyComponents();
  // Relies on each deleted child taking itself out of m_controls; the list is read afresh on every
  // pass because no iterator would survive that.
  while (!m_controls.empty()) {
    delete m_controls.back();
  }
  if (TForm* form = ParentForm(); form != nullptr && form != static_cast<TControl*>(this)) {
    form->ActiveControlDestroyed(this);
  }
}

bool TWinControl::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  const std::string& name = property.name;
  if (name == "TabOrder") SetTabOrder(property.value.AsInt());
  else if (name == "TabStop") SetTabStop(property.value.AsBoolean());
  else if (name == "OnEnter") OnEnter = context.Handler(property.value.AsIdentifier());
  else if (name == "OnExit") OnExit = context.Handler(property.value.AsIdentifier());
  else return TControl::SetProperty(property, context);
  return true;
}

void TWinControl::Loaded() { NormalizeTabOrder(); }

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw std::out_of_range("control index out of range");
  }
  return m_controls[static_cast<std::size_t>(index)];
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* control : m_controls) {
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
      list.push_back(win);
    }
  }
  // Stable, so children with equal orders keep their order in m_controls.
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->m_tabOrder < b->m_tabOrder;
  });
  return list;
}

// Closes gaps and breaks ties without changing the sequence: orders 5, 2, 2 become 2, 0, 1.
void TWinControl::NormalizeTabOrder() {
  int position = 0;
  for (TWinControl* control : TabList()) {
    control->m_tabOrder = position++;
  }
}

void TWinControl::SetTabOrder(int tabOrder) {
  if (Loading() || m_parent == nullptr) {
    m_tabOrder = tabOrder;  // settled by the parent's Loaded
    return;
  }
  std::vector<TWinControl*> list = m_parent->TabList();
  list.erase(std::find(list.begin(), list.end(), this));
  // The position counts among the siblings without this control, already taken out above. Moving A
  // to 5 in A, B, C clamps to 2 and gives B 0, C 1, A 2.
  const auto position = static_cast<std::size_t>(
      std::clamp(tabOrder, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->m_tabOrder = static_cast<int>(i);
  }
}

void TWinControl::AddControl(TControl* control) {
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // Counted before push_back, so the new control is not included: after two windowed children it
    // gets 2.
    win->m_tabOrder = static_cast<int>(TabList().size());
  }
  m_controls.push_back(control);
}

// An unknown control is ignored. The remaining tab orders may keep a gap, which TabList tolerates
// because it only compares them.
void TWinControl::RemoveControl(TControl* control) noexcept {
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  if (it != m_controls.end()) {
    m_controls.erase(it);
  }
}

bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control != nullptr; control = control->m_parent) {
    if (!control->m_enabled) {
      return false;
    }
    // A hidden form may still be given its ActiveControl before it shows.
    if (!control->m_visible && !control->m_isForm) {
      return false;
    }
  }
  return true;
}

void TWinControl::SetFocus() { FocusBy(ws::FocusMove::kProgram); }

// Throws before anything changes. The form remembers the choice even when it is hidden or has no
// peer yet; OnEnter is not run here but when the peer reports the gain.
void TWinControl::FocusBy(ws::FocusMove move) {
  if (!CanFocus()) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  TForm* form = ParentForm();
  if (form != nullptr && form != static_cast<TControl*>(this)) {
    form->m_activeControl = this;
  }
  if (form != nullptr && form->Visible() && WinPeer() != nullptr) {
    WinPeer()->SetFocus(move);
  }
}

// With a peer the toolkit decides, so the form's active control is not focused while its window is
// inactive; without one, the form's remembered choice answers.
bool TWinControl::Focused() const {
  if (const ws::WSWinControl* peer = WinPeer()) {
    return peer->HasFocus();
  }
  const TForm* form = ParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

// Depth first, parent before children: a panel P holding A and B, followed by C, gives P, A, B, C.
// Controls that cannot take a Tab stay in, so that FindNextControl can still start from them.
void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) const {
  for (TWinControl* control : TabList()) {
    out.push_back(control);
    control->CollectTabStops(out);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> chain;
  CollectTabStops(chain);
  const int count = static_cast<int>(chain.size());
  const auto found = std::find(chain.begin(), chain.end(), current);
  // A null or unknown current starts just outside the chain, so the first step lands on the first
  // entry going forward and on the last going backward.
  int index = found != chain.end() ? static_cast<int>(found - chain.begin())
                                   : (forward ? -1 : count);
  for (int step = 0; step < count; ++step) {
    // Adding count keeps the remainder from going negative: backward from 0 of 4 gives 3. The last
    // step comes back to a known current, which is therefore returned when it is the only stop.
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    TWinControl* candidate = chain[static_cast<std::size_t>(index)];
    if (candidate->CanFocus() && candidate->IsTabStop()) {
      return candidate;
    }
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward) {
  if (TWinControl* next = FindNextControl(current, forward)) {
    next->FocusBy(forward ? ws::FocusMove::kForward : ws::FocusMove::kBackward);
  }
}

void TWinControl::DoEnter() {
  if (OnEnter) {
    OnEnter(this);
  }
}

void TWinControl::DoExit() {
  if (OnExit) {
    OnExit(this);
  }
}

void TWinControl::PeerCreated() {
  for (TControl* child : m_controls) {
    child->HandleNeeded();
  }
}

// A child with its own font ends the spread, for its whole subtree too.
void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* child : m_controls) {
    if (child->ParentFont()) {
      child->FontChanged();
    }
  }
}

void TWinControl::PeerFocusChanged(bool focused) {
  if (focused) {
    TForm* form = ParentForm();
    if (form != nullptr && form != static_cast<TControl*>(this)) {
      // Set before DoEnter, so an OnEnter handler already sees this control as the active one.
      form->m_activeControl = this;
    }
    DoEnter();
  } else {
    DoExit();
  }
}

bool TWinControl::PeerNavigate(ws::NavKey key) {
  if (key != ws::NavKey::Tab && key != ws::NavKey::ShiftTab) {
    return false;
  }
  TForm* form = ParentForm();
  if (form == nullptr) {
    return false;
  }
  TWinControl* current = form->ActiveControl();
  const bool forward = key == ws::NavKey::Tab;
  auto* framePeer = dynamic_cast<ws::WSForm*>(form->Peer());
  // Asked before the focus moves; if the frame declines the stop, SelectNext wraps within the
  // form.
  if (framePeer != nullptr && form->WrapsAround(current, forward) &&
      framePeer->FocusFrameOnWrap(forward)) {
    return true;
  }
  form->SelectNext(current, forward);
  // True even when no control could take the focus, so the toolkit does not act on the Tab itself.
  return true;
}

bool TWinControl::WrapsAround(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> chain;
  CollectTabStops(chain);
  const TWinControl* next = FindNextControl(current, forward);
  const auto at = [&chain](const TWinControl* control) {
    return std::find(chain.begin(), chain.end(), control) - chain.begin();
  };
  if (next == nullptr || at(current) == static_cast<std::ptrdiff_t>(chain.size())) return false;
  // Equal positions count as a wrap, as with a single stop. In A, B, C, forward from C reaches 0,
  // and 0 <= 2 wraps; from B it reaches 2, and 2 <= 1 does not.
  return forward ? at(next) <= at(current) : at(next) >= at(current);
}

ws::WSWinControl* TWinControl::WinPeer() const {
  return dynamic_cast<ws::WSWinControl*>(Peer());
}

void TWinControl::ClientResized() {
  for (TControl* child : m_controls) {
    child->ParentResized();
  }
}

}  // namespace forms
