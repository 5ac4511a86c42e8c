// The web peer of TStatusBar: an <output> status region of panels, the
// last one reaching the right edge; a change is announced politely.
#include <vector>

#include "backend/web/web_peer.h"
#include "forms/ws/backend_peers.h"

namespace backend::web {

namespace {

class StatusBarPeer : public WebControlPeer<ws::WSStatusBar> {
 public:
  StatusBarPeer(ws::EventSink& events, ws::WSWinControl* parent, const ws::StatusBarState& state)
      : WebControlPeer(events, kw_make_status_bar(ParentHandle(parent))) {
    ApplyState(state);
    SetPanels(state.panels);
  }

  // An <output> has no disabled state.
  void SetEnabled(bool /*enabled*/) override {}
  // The bar shows its panels only; the forms layer sends its text as one.
  void SetText(const std::string& /*text*/) override {}
  void SetPanels(const std::vector<ws::PanelItem>& panels) override;
};

void StatusBarPeer::SetPanels(const std::vector<ws::PanelItem>& panels) {
  std::vector<const char*> texts;
  std::vector<int> widths;
  for (const ws::PanelItem& panel : panels) {
    texts.push_back(panel.text.c_str());
    widths.push_back(panel.width);
  }
  kw_set_panels(Handle(), texts.data(), widths.data(), static_cast<int>(panels.size()));
}

}  // namespace

}  // namespace backend::web

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::web;

std::unique_ptr<WSStatusBar> CreateStatusBarPeer(EventSink& events, WSWinControl* parent,
                                                 const StatusBarState& state) {
  return std::make_unique<StatusBarPeer>(events, parent, state);
}

}  // namespace forms::ws
