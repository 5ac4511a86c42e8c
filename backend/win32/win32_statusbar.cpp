// The Win32 peer of TStatusBar: the common controls' status bar, one part
// per panel, the last one reaching the right edge.
#include <vector>

#include "backend/win32/win32_peer.h"
#include "forms/ws/backend_peers.h"

#include <commctrl.h>

namespace backend::win32 {

namespace {

class StatusBarPeer : public Win32ControlPeer<ws::WSStatusBar> {
 public:
  StatusBarPeer(ws::EventSink& events, HWND hwnd, const ws::StatusBarState& state)
      : Win32ControlPeer(events, hwnd, state), m_panels(state.panels) {
    Rebuild();
  }

  std::string ShownText() const override;
  void SetPanels(const std::vector<ws::PanelItem>& panels) override {
    m_panels = panels;
    Rebuild();
    Announce();
  }
  void ApplyDpi() override {
    Place();
    Rebuild();
  }
  // MoveWindow repaints only what a move uncovers, and the bar draws its
  // size grip at its right edge: moved there, the grip drawn at the old edge
  // would stay, one per resize step. The whole bar is drawn again instead.
  void SetBounds(int left, int top, int width, int height) override {
    Win32ControlPeer::SetBounds(left, top, width, height);
    if (Handle() != nullptr && IsWindowVisible(Handle())) InvalidateRect(Handle(), nullptr, TRUE);
  }

 private:
  void Rebuild();
  // The bar says what just happened (a verdict): screen readers read each
  // new text out, even the same one again after another check.
  void Announce() {
    if (Handle() != nullptr && IsWindowVisible(Handle()) && !ShownText().empty()) AnnounceLiveChange(Handle());
  }

  std::vector<ws::PanelItem> m_panels;
};

std::string StatusBarPeer::ShownText() const {
  std::string joined;
  const auto parts = static_cast<int>(SendMessageW(Handle(), SB_GETPARTS, 0, 0));
  for (int i = 0; i < parts; ++i) {
    const auto length = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, i, 0));
    std::wstring text(length + 1u, L'\0');
    SendMessageW(Handle(), SB_GETTEXTW, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    if (i > 0) joined += '|';
    joined += FromWide(text);
  }
  return joined;
}

void StatusBarPeer::Rebuild() {
  HWND bar = Handle();
  if (bar == nullptr) return;
  // Each part is given by its right edge; -1 reaches the bar's.
  std::vector<int> edges;
  const UINT dpi = Dpi();
  int edge = 0;
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    edge += Scale(m_panels[i].width, dpi);
    edges.push_back(i + 1 == m_panels.size() ? -1 : edge);
  }
  SendMessageW(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    const std::wstring text = ToWide(m_panels[i].text);
    SendMessageW(bar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

}  // namespace

}  // namespace backend::win32

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::win32;

std::unique_ptr<WSStatusBar> CreateStatusBarPeer(EventSink& events, WSWinControl* parent,
                                                 const StatusBarState& state) {
  HWND parentHandle = ParentHandle(parent);
  // The forms layer places the bar along the bottom edge itself; a window
  // the user may resize gets the size grip in its corner.
  DWORD style = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (parentHandle != nullptr && (GetWindowLongPtrW(parentHandle, GWL_STYLE) & WS_THICKFRAME) != 0) {
    style |= SBARS_SIZEGRIP;
  }
  HWND hwnd = CreateChild(STATUSCLASSNAMEW, style, 0, parentHandle, state);
  return std::make_unique<StatusBarPeer>(events, hwnd, state);
}

}  // namespace forms::ws
