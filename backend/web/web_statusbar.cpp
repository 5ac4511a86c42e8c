// The web peer of TStatusBar: an <output> status region of panels, the
// last one reaching the right edge; a change is announced politely.
#include <vector>

#include "backend/web/web_peer.h"
#include "backend/web/web_peers.h"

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

std::unique_ptr<ws::WSStatusBar> CreateStatusBarPeer(ws::EventSink& events,
                                                     ws::WSWinControl* parent,
                                                     const ws::StatusBarState& state) {
  return std::make_unique<StatusBarPeer>(events, parent, state);
}

}  // namespace backend::web
