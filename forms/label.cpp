// TLabel.
#include "forms/label.h"

#include "forms/layout.h"
#include "forms/ws/label.h"
#include "forms/ws/registry.h"

namespace forms {

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

std::unique_ptr<ws::WSControl> TLabel::CreatePeer(ws::WSWinControl* parent) {
  return ws::CreatePeer<ws::WSLabel>(Events(), parent);
}

bool TLabel::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name == "AutoSize") {
    SetAutoSize(property.value.AsBoolean());
  } else if (property.name == "WordWrap") {
    SetWordWrap(property.value.AsBoolean());
  } else if (property.name == "FocusControl") {
    m_focusControlName = property.value.AsIdentifier();
    m_focusControlLine = property.line;
  } else {
    return TControl::SetProperty(property, context);
  }
  return true;
}

void TLabel::SetAutoSize(bool autoSize) {
  m_autoSize = autoSize;
  ReplayTextLayout();
}

void TLabel::SetWordWrap(bool wordWrap) {
  m_wordWrap = wordWrap;
  ReplayTextLayout();
}

void TLabel::SetFocusControl(TWinControl* control) {
  m_focusControl = control;
  if (control != nullptr) {
    control->AccessibleNameChanged();
  }
}

void TLabel::Loaded() {
  TControl::Loaded();
  if (m_focusControlName.empty()) {
    return;
  }
  const TComponent* owner = Owner();
  auto* control = dynamic_cast<TWinControl*>(
      owner != nullptr ? owner->FindComponent(m_focusControlName) : nullptr);
  if (control == nullptr) {
    throw ELayoutError(std::to_string(m_focusControlLine) + ": FocusControl of " + Name() +
                       " names no control: " + m_focusControlName);
  }
  m_focusControlName.clear();
  SetFocusControl(control);
}

void TLabel::TextChanged() {
  TControl::TextChanged();
  if (m_focusControl != nullptr) {
    m_focusControl->AccessibleNameChanged();
  }
}

void TLabel::ReplayState() {
  TControl::ReplayState();
  // Labels with the defaults make no extra call into their peer.
  if (m_wordWrap || !m_autoSize) {
    ReplayTextLayout();
  }
}

void TLabel::ReplayTextLayout() {
  if (auto* peer = dynamic_cast<ws::WSLabel*>(Peer())) {
    peer->SetTextLayout(m_wordWrap, m_autoSize);
  }
}

}  // namespace forms
