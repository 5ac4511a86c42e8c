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
