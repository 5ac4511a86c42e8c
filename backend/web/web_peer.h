// The page side of a peer: the element behind a forms control, and the
// parts every web peer shares (bounds, text, font, focus reports).
#pragma once

#include <optional>
#include <string>

#include "backend/web/web_events.h"
#include "backend/web/web_glue.h"
#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace backend::web {

namespace ws = forms::ws;

// What tests and sibling peers need from any web peer.
class WebPeerBase : public EventTarget {
 public:
  virtual ~WebPeerBase() = default;
  int Handle() const { return m_handle; }
  ws::EventSink& Events() const { return m_events; }

  // The peer of a forms peer (null when it is not a web peer).
  static const WebPeerBase* Of(const ws::WSControl* peer);
  // The peer behind a handle, or null.
  static WebPeerBase* FromHandle(int handle);
  // The element a new control goes on: its window's.
  static int ParentHandle(ws::WSWinControl* parent);

 protected:
  // handle: the element its kind's maker (web_glue.h) made.
  WebPeerBase(ws::EventSink& events, int handle);
  void Release() noexcept;
  void Deliver(const PageEvent& /*event*/) override {}
  void FocusMoved(bool focused) override { m_events.FocusChanged(focused); }

 private:
  ws::EventSink& m_events;
  int m_handle;
};

// The size plain text takes on the page (WSWinControl::MeasureText).
ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                           int width);

// The navigation a key queued by a window (Tab) or a radio button (the
// arrows) asks for.
std::optional<ws::NavKey> NavKeyOf(const PageEvent& event);

// The shared half of every web peer: Interface is the family's interface.
// Each peer's constructor gives its new element the control's whole state
// before the browser can show it (nothing runs in between).
template <class Interface>
class WebControlPeer : public Interface, public WebPeerBase {
 public:
  WebControlPeer(ws::EventSink& events, int handle) : WebPeerBase(events, handle) {}
  ~WebControlPeer() override { Release(); }
  WebControlPeer(const WebControlPeer&) = delete;
  WebControlPeer& operator=(const WebControlPeer&) = delete;

  void SetBounds(int left, int top, int width, int height) override {
    kw_set_bounds(Handle(), left, top, width, height);
  }
  void SetText(const std::string& text) override { kw_set_text(Handle(), text.c_str()); }
  void SetEnabled(bool enabled) override { kw_set_enabled(Handle(), enabled ? 1 : 0); }
  void SetVisible(bool visible) override { kw_set_visible(Handle(), visible ? 1 : 0); }
  void SetFont(const ws::NativeFont& font) override {
    kw_set_font(Handle(), font.name.c_str(), font.pixelHeight > 0 ? font.pixelHeight : 1, font.bold,
                font.italic, font.underline, font.strikeOut);
  }
  void SetAccessibleName(const std::string& name) override {
    kw_set_accessible_name(Handle(), name.c_str());
  }

 protected:
  // Called from the peer's own constructor, so that its own setters apply.
  void ApplyState(const ws::ControlState& state) {
    SetBounds(state.left, state.top, state.width, state.height);
    SetText(state.text);
    SetFont(state.font);
    SetEnabled(state.enabled);
    SetAccessibleName(state.accessibleName);
    if (!state.accessibleDescription.empty()) {
      kw_set_description(Handle(), state.accessibleDescription.c_str());
    }
    SetVisible(state.visible);
  }
};

// A peer that can hold the keyboard focus.
template <class Interface>
class WebWinControlPeer : public WebControlPeer<Interface> {
 public:
  using WebControlPeer<Interface>::WebControlPeer;
  void SetFocus(ws::FocusMove /*move*/) override {
    kw_focus(this->Handle());
    SyncFocus();
  }
  bool HasFocus() const override { return kw_has_focus(this->Handle()) != 0; }
  ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                             int width) const override {
    return web::MeasureText(text, font, wordWrap, width);
  }
};

}  // namespace backend::web
