// The Win32 side of a peer: the HWND behind a forms control, and the parts
// every Win32 peer shares (geometry at the window's dpi, text, font, focus
// reports, the keys the forms layer navigates with).
#pragma once

#include <algorithm>
#include <string>

#include "backend/win32/win32_support.h"
#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace backend::win32 {

// What tests, the form and sibling peers need from any Win32 peer.
class Win32PeerBase {
 public:
  virtual ~Win32PeerBase();
  Win32PeerBase(const Win32PeerBase&) = delete;
  Win32PeerBase& operator=(const Win32PeerBase&) = delete;

  // The window, or null once it is gone.
  HWND Handle() const { return m_hwnd; }
  ws::EventSink& Events() const { return m_events; }
  // The text the control shows right now.
  virtual std::string ShownText() const { return WindowText(m_hwnd); }
  // Places the window and sets its font again for its current dpi.
  virtual void ApplyDpi() { Place(); }
  // A WM_COMMAND notification the control sent to its parent.
  virtual void Notified(UINT /*code*/) {}
  // The dpi a top-level window is laid out at (SetLayoutDpi), 0 if none.
  UINT KeptDpi() const { return m_keptDpi; }
  void KeepDpi(UINT dpi) { m_keptDpi = dpi; }

  // The peer a window belongs to, or null.
  static Win32PeerBase* FromHandle(HWND hwnd);
  // The HWND of a forms peer (null when it is not a Win32 peer).
  static HWND HandleOf(const ws::WSControl* peer);

 protected:
  // Takes hwnd, made from state, over: tags it, puts its own procedure in
  // front of the window's and destroys it at the end; keeps the designed
  // bounds and font for dpi changes.
  Win32PeerBase(ws::EventSink& events, HWND hwnd, const ws::ControlState& state);

  // A message before the window's own procedure; true when handled, with
  // result set. The default reports focus changes and navigation keys.
  virtual bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The window's own procedure.
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  UINT Dpi() const { return DpiOf(m_hwnd); }
  // Keep the designed bounds or font and apply them at the current dpi.
  void StoreBounds(int left, int top, int width, int height);
  void StoreFont(const ws::NativeFont& font);
  void Place();
  const ws::NativeFont& Font() const { return m_font; }
  // Stops the reports and gives the window its own procedure back; the
  // window stays.
  void Detach() noexcept;

 private:
  static LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool FilterFocus(UINT message, WPARAM wParam);
  void Move();
  void ApplyFont();

  ws::EventSink& m_events;
  HWND m_hwnd;
  WNDPROC m_ownProc = nullptr;
  UINT m_keptDpi = 0;
  RECT m_bounds{};
  ws::NativeFont m_font;
};

// The shared half of every Win32 peer: Interface is the family's interface.
template <class Interface>
class Win32ControlPeer : public Interface, public Win32PeerBase {
 public:
  Win32ControlPeer(ws::EventSink& events, HWND hwnd, const ws::ControlState& state)
      : Win32PeerBase(events, hwnd, state) {}

  void SetBounds(int left, int top, int width, int height) override {
    StoreBounds(left, top, width, height);
  }
  void SetText(const std::string& text) override {
    if (Handle() != nullptr) SetWindowTextW(Handle(), ToWide(text).c_str());
  }
  void SetEnabled(bool enabled) override {
    if (Handle() != nullptr) EnableWindow(Handle(), enabled ? TRUE : FALSE);
  }
  void SetVisible(bool visible) override {
    if (Handle() != nullptr) ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
  }
  void SetFont(const ws::NativeFont& font) override { StoreFont(font); }
  // Buttons and labels are announced by their caption already.
  void SetAccessibleName(const std::string& /*name*/) override {}
};

// A peer that can hold the keyboard focus.
template <class Interface>
class Win32WinControlPeer : public Win32ControlPeer<Interface> {
 public:
  using Win32ControlPeer<Interface>::Win32ControlPeer;

  void SetFocus(ws::FocusMove move) override {
    HWND hwnd = this->Handle();
    if (hwnd == nullptr) return;
    if (move != ws::FocusMove::kProgram) ShowFocusCues(hwnd);
    ::SetFocus(hwnd);
  }
  bool HasFocus() const override {
    return this->Handle() != nullptr && GetFocus() == this->Handle();
  }
  // Measured at the window's dpi, so that scaled back up it is never cut.
  ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& font, bool wordWrap,
                             int width) const override {
    const SIZE size = TextExtent(text, font, this->Dpi(), wordWrap ? std::max(width, 1) : 0);
    return {size.cx, size.cy};
  }
};

// The parent window of a new child peer (null for a top-level window).
HWND ParentHandle(ws::WSWinControl* parent);

// Screen readers name a field by the static text right before it in z-order:
// puts hwnd right after its sibling label that shows name, if there is one.
void PlaceAfterLabel(HWND hwnd, const std::string& name);

}  // namespace backend::win32
