// The Win32 side of a peer: the HWND behind a forms control, and the parts
// every Win32 peer shares (geometry at the window's dpi, text, font, focus
// reports, the keys the forms layer navigates with).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace backend::win32 {

namespace ws = forms::ws;

// ---- win32_text.cpp: UTF-8 inside, UTF-16 at the API.

// Invalid UTF-8 becomes U+FFFD; never throws except bad_alloc.
std::wstring ToWide(std::string_view utf8);
std::string FromWide(std::wstring_view wide);
// The window's text (WM_GETTEXT) as UTF-8.
std::string WindowText(HWND hwnd);
// How many UTF-16 units the first count code points of text take, and back.
std::size_t WideIndex(std::wstring_view text, std::size_t codePoints);
std::size_t CodePointIndex(std::wstring_view text, std::size_t wideIndex);

// ---- win32_dpi.cpp: designed at 96 dpi, scaled to the window's.

inline constexpr UINT kDesignDpi = 96;
// The dpi hwnd's top-level window is laid out at: the dpi of the monitor it
// is on (96 before a window exists).
UINT DpiOf(HWND hwnd);
// Records the dpi a top-level window is now laid out at (DpiOf answers it);
// 0 forgets it, as a window must before it is destroyed.
void SetLayoutDpi(HWND window, UINT dpi);
int Scale(int designed, UINT dpi);
// Back to 96-dpi units, rounded to nearest.
int Unscale(int pixels, UINT dpi);
// Back to 96-dpi units, rounded up: what scaled again covers pixels.
int UnscaleCeil(int pixels, UINT dpi);
// The font at dpi; fonts are shared and live as long as the process. "MS
// Sans Serif" is asked for as "Microsoft Sans Serif", and every font with
// ClearType.
HFONT FontFor(const ws::NativeFont& font, UINT dpi);
// The size text takes in font at dpi, in 96-dpi units. wrapWidth > 0 breaks
// lines at blanks within that many 96-dpi pixels.
SIZE TextExtent(const std::string& text, const ws::NativeFont& font, UINT dpi, int wrapWidth);

// ---- win32_peer.cpp

// A new child control of the given window class under parent (hidden).
HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent);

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
  // The designed bounds, in 96-dpi units relative to the parent.
  const RECT& DesignedBounds() const { return m_bounds; }

  // The peer a window belongs to, or null.
  static Win32PeerBase* FromHandle(HWND hwnd);
  // The HWND of a forms peer (null when it is not a Win32 peer).
  static HWND HandleOf(const ws::WSControl* peer);

 protected:
  // Takes hwnd over: tags it, subclasses it and destroys it at the end.
  Win32PeerBase(ws::EventSink& events, HWND hwnd);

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
  // Stops the reports and the subclass; the window stays.
  void Detach() noexcept;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  bool FilterFocus(UINT message, WPARAM wParam);

  ws::EventSink& m_events;
  HWND m_hwnd;
  RECT m_bounds{};
  ws::NativeFont m_font;
  bool m_fontSet = false;
};

// The shared half of every Win32 peer: Interface is the family's interface.
template <class Interface>
class Win32ControlPeer : public Interface, public Win32PeerBase {
 public:
  Win32ControlPeer(ws::EventSink& events, HWND hwnd) : Win32PeerBase(events, hwnd) {}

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

  void SetFocus() override {
    if (HWND hwnd = this->Handle()) ::SetFocus(hwnd);
  }
  bool HasFocus() const override {
    return this->Handle() != nullptr && GetFocus() == this->Handle();
  }
};

// The parent window of a new child peer (null for a top-level window).
HWND ParentHandle(ws::WSWinControl* parent);

// Screen readers name a field by the static text right before it in z-order:
// puts hwnd right after its sibling label that shows name, if there is one.
void PlaceAfterLabel(HWND hwnd, const std::string& name);

// A masked field's exit check is due: until it has run, no other control
// takes a mouse button release (see WSMaskEdit::PostExitCheck). Null: none.
void SetExitCheckPending(HWND field);
HWND ExitCheckPending();

}  // namespace backend::win32
