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
      : WebControlPeer(events, ElementKind::StatusBar, parent, state) {
    SetPanels(state.panels);
  }

  std::string ShownText() const override {
    std::string joined;
    for (std::size_t i = 0; i < m_shown.size(); ++i) joined += (i > 0 ? "|" : "") + m_shown[i].text;
    return joined;
  }
  void SetPanels(const std::vector<ws::PanelItem>& panels) override {
    m_panels = panels;
    Rebuild();
  }

 private:
  void Rebuild();

  std::vector<ws::PanelItem> m_panels;
  std::vector<ws::PanelItem> m_shown;
};

void StatusBarPeer::Rebuild() {
  m_shown = m_panels;
  std::string texts;
  std::vector<int> widths;
  for (std::size_t i = 0; i < m_shown.size(); ++i) {
    texts += (i > 0 ? "\x1f" : "") + m_shown[i].text;
    widths.push_back(m_shown[i].width);
  }
  kw_set_panels(Handle(), texts.c_str(), widths.data(), static_cast<int>(widths.size()));
}

}  // namespace

std::unique_ptr<ws::WSStatusBar> CreateStatusBarPeer(ws::EventSink& events,
                                                     ws::WSWinControl* parent,
                                                     const ws::StatusBarState& state) {
  return std::make_unique<StatusBarPeer>(events, parent, state);
}

}  // namespace backend::web
