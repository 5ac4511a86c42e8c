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
  // A bar without panels shows its own text in one panel.
  void SetText(const std::string& text) override {
    m_text = text;
    if (m_panels.empty()) Rebuild();
  }
  void SetPanels(const std::vector<ws::PanelItem>& panels) override {
    m_panels = panels;
    Rebuild();
  }

 private:
  void Rebuild();

  std::string m_text;
  std::vector<ws::PanelItem> m_panels;
};

void StatusBarPeer::Rebuild() {
  std::vector<ws::PanelItem> shown = m_panels;
  if (shown.empty()) shown.push_back({m_text, 0});
  std::vector<const char*> texts;
  std::vector<int> widths;
  for (const ws::PanelItem& panel : shown) {
    texts.push_back(panel.text.c_str());
    widths.push_back(panel.width);
  }
  kw_set_panels(Handle(), texts.data(), widths.data(), static_cast<int>(shown.size()));
}

}  // namespace

std::unique_ptr<ws::WSStatusBar> CreateStatusBarPeer(ws::EventSink& events,
                                                     ws::WSWinControl* parent,
                                                     const ws::StatusBarState& state) {
  return std::make_unique<StatusBarPeer>(events, parent, state);
}

}  // namespace backend::web
