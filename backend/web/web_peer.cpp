// The handle table's side of every web peer, and its focus reports.
#include "backend/web/web_peer.h"

namespace backend::web {

WebPeerBase::WebPeerBase(ws::EventSink& events, int handle) : m_events(events), m_handle(handle) {
  AddTarget(m_handle, this);
}

// The destructor of WebControlPeer calls this; a second call finds the handle 0 and does nothing.
void WebPeerBase::Release() noexcept {
  if (m_handle == 0) return;
  // The target goes before its element, so the table never holds a peer whose element is
  // destroyed.
  RemoveTarget(m_handle);
  kw_destroy(m_handle);
  m_handle = 0;
}

ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                           int width) {
  ws::NativeSize size;
  // A pixel height of 0 or -12 is measured as 1, the same floor SetFont applies, so measured and
  // shown text agree.
  kw_measure(text.c_str(), font.name.c_str(), font.pixelHeight > 0 ? font.pixelHeight : 1, font.bold,
             font.italic, wordWrap, width, &size.width, &size.height);
  return size;
}

std::optional<ws::NavKey> NavKeyOf(const PageEvent& event) {
  // Shift matters for Tab alone: Shift with ArrowLeft is still Left.
  if (event.key == "Tab") return event.shift ? ws::NavKey::ShiftTab : ws::NavKey::Tab;
  if (event.key == "ArrowLeft") return ws::NavKey::Left;
  if (event.key == "ArrowRight") return ws::NavKey::Right;
  if (event.key == "ArrowUp") return ws::NavKey::Up;
  if (event.key == "ArrowDown") return ws::NavKey::Down;
  return std::nullopt;
}

const WebPeerBase* WebPeerBase::Of(const ws::WSControl* peer) {
  // A cross-cast: the two types are separate bases of WebControlPeer, so a static_cast would not
  // compile. Null gives null.
  return dynamic_cast<const WebPeerBase*>(peer);
}

WebPeerBase* WebPeerBase::FromHandle(int handle) {
  return dynamic_cast<WebPeerBase*>(TargetOf(handle));
}

int WebPeerBase::ParentHandle(ws::WSWinControl* parent) {
  // A null parent, or one that is no web peer, gives 0, the handle of no element.
  const WebPeerBase* peer = Of(parent);
  return peer != nullptr ? peer->Handle() : 0;
}

}  // namespace backend::web
