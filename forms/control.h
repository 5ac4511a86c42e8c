// Visual controls: TControl (position, caption/text, enabled, visible, font,
// OnClick) and TWinControl (a control that can hold the focus and contain
// other controls, with the tab order and focus navigation).
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "forms/component.h"
#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace forms {

class TWinControl;
class TForm;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

struct TFont {
  std::string Name = "MS Sans Serif";
  // Negative: character height in pixels at 96 dpi (-11 is 8 point).
  int Height = -11;
  std::set<TFontStyle> Style;

  bool operator==(const TFont&) const = default;
};

// The font as the widget set takes it. Never throws except bad_alloc.
ws::NativeFont ToNativeFont(const TFont& font);

// A control is its peer's event sink: the peer reports what the user did
// straight to it (the overrides are private; only the peer calls them).
class TControl : public TComponent, public ws::EventSink {
 public:
  explicit TControl(TComponent* owner);
  // Destroys the native peer and leaves the parent. Never throws.
  ~TControl() override;

  std::string_view ClassName() const override { return "TControl"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  // The container the control sits in (null: none). Setting a parent adds
  // the control at the end of the parent's controls (and tab order) and
  // creates its peer when the parent already has one. Never throws except
  // what the backend throws.
  TWinControl* Parent() const { return m_parent; }
  void SetParent(TWinControl* parent);

  // Position and size in pixels (96 dpi), relative to the parent's client
  // area. For a form, Width/Height are its client size.
  int Left() const { return m_left; }
  int Top() const { return m_top; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
  void SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
  void SetWidth(int width) { SetBounds(m_left, m_top, width, m_height); }
  void SetHeight(int height) { SetBounds(m_left, m_top, m_width, height); }
  virtual void SetBounds(int left, int top, int width, int height);

  // Caption and Text are one string (UTF-8): a label or button shows it as
  // caption, an edit as its text. Text() of an edit is what the user typed.
  const std::string& Caption() const { return m_text; }
  void SetCaption(std::string_view caption) { SetText(caption); }
  const std::string& Text() const { return m_text; }
  void SetText(std::string_view text);

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);

  // The control's own font when it has one, else its parent's (ParentFont).
  const TFont& Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return !m_font.has_value(); }

  // Runs OnClick (what a press of the control does); exceptions propagate.
  virtual void Click();
  TNotifyEvent OnClick;

  // The native peer, null while none exists. For backends and tests only.
  ws::WSControl* Peer() const { return m_peer.get(); }
  bool HandleAllocated() const { return m_peer != nullptr; }
  // Creates the peer (and those of any children) if the parent has one or
  // this is a top-level window. Throws what the backend throws.
  void HandleNeeded();

  // The form the control sits on (itself for a form), or null.
  TForm* ParentForm() const;

  // Tells the peer the name screen readers announce the control by, after
  // something it is made of changed (e.g. the caption of a label naming it);
  // nothing when the name is the one the peer has. Throws what the backend
  // throws.
  void AccessibleNameChanged();

 protected:
  // Creates this control's family peer under parent from the control's
  // whole state (see FillState); null when the widget set has none. Each
  // control family overrides it.
  virtual std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent);
  // The state every peer is created with: bounds, text, font, accessible
  // name, enabled and visible.
  void FillState(ws::ControlState& state) const;
  // Runs once a new peer exists (a container creates its children's).
  virtual void PeerCreated() {}
  // The name announced by screen readers: the caption by default.
  virtual std::string AccessibleName() const { return m_text; }
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void VisibleChanged();
  // The parent's client area changed size (aligned controls follow it).
  virtual void ParentResized() {}
  void DestroyPeer() noexcept;
  ws::EventSink& Events() { return *this; }

  // Peer notifications, already inside Dispatch; defaults do nothing
  // except where noted.
  virtual void PeerClicked();                         // calls Click()
  virtual void PeerTextEdited(const std::string& text);  // stores the text
  virtual void PeerFocusChanged(bool /*focused*/) {}
  virtual bool PeerNavigate(ws::NavKey /*key*/) { return false; }
  virtual void PeerCheckedByUser() {}
  virtual void PeerCloseRequested() {}
  virtual void PeerResized(int /*clientWidth*/, int /*clientHeight*/) {}
  virtual void PeerScaleChanged() {}

 private:
  friend class TWinControl;
  friend class TForm;
  bool SetFontProperty(const LayoutProperty& property);

  // ws::EventSink: each report runs its Peer* handler inside Dispatch.
  void Clicked() noexcept final;
  void TextEdited(const std::string& text) noexcept final;
  void FocusChanged(bool focused) noexcept final;
  bool Navigate(ws::NavKey key) noexcept final;
  void CheckedByUser() noexcept final;
  void CloseRequested() noexcept final;
  void Resized(int clientWidth, int clientHeight) noexcept final;
  void ScaleChanged() noexcept final;

  TWinControl* m_parent = nullptr;
  int m_left = 0;
  int m_top = 0;
  int m_width = 0;
  int m_height = 0;
  std::string m_text;
  bool m_enabled = true;
  bool m_visible = true;
  std::optional<TFont> m_font;
  bool m_isForm = false;  // set while a TForm is fully alive
  std::unique_ptr<ws::WSControl> m_peer;
  // The accessible name the peer has: a name event per text change (an
  // edit's result, each click) would tell screen readers of a change that
  // is none, and costs the backend a sibling search (Win32).
  std::optional<std::string> m_peerAccessibleName;
};

// The control whose peer reports to events (null when events is not a
// control's). For backends' test support, which finds the component behind a
// native control this way. Never throws.
TControl* ControlOf(ws::EventSink& events) noexcept;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  // Destroys the components it owns and the child controls still on it,
  // while it is still a whole TWinControl. Never throws.
  ~TWinControl() override;

  std::string_view ClassName() const override { return "TWinControl"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;
  void Loaded() override;

  // Child controls in the order they were put on the control.
  int ControlCount() const { return static_cast<int>(m_controls.size()); }
  TControl* Controls(int index) const;  // throws std::out_of_range

  // Position among the parent's focusable children, 0-based. Setting moves
  // the control there (clamped to the list) and renumbers the siblings;
  // while a layout is being read the value is kept and the order settled
  // once the layout is read.
  int TabOrder() const { return m_tabOrder; }
  void SetTabOrder(int tabOrder);
  // Whether Tab stops on the control.
  bool TabStop() const { return m_tabStop; }
  void SetTabStop(bool tabStop) { m_tabStop = tabStop; }

  // Visible and enabled up to the form. Never throws.
  bool CanFocus() const;
  // Moves the focus here. Throws EInvalidOperation when !CanFocus(). Before
  // the window is shown it makes the control the form's ActiveControl.
  void SetFocus();
  bool Focused() const;

  // The child (at any depth) that Tab/Shift+Tab moves to from current (may
  // be null: the first/last), following the tab order; wraps around. Only
  // controls that CanFocus and are tab stops count. Null when none.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;
  // Focuses FindNextControl(current, forward), if any, as a keyboard move.
  void SelectNext(TWinControl* current, bool forward);
  // Whether FindNextControl(current, forward) goes round past the end of
  // the tab order (or back past its start).
  bool WrapsAround(TWinControl* current, bool forward) const;

  // The child win-controls sorted by tab order.
  std::vector<TWinControl*> TabList() const;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  // Whether the tab chain stops here; TabStop() by default.
  virtual bool IsTabStop() const { return m_tabStop; }
  virtual void DoEnter();
  virtual void DoExit();
  void PeerCreated() override;
  void FontChanged() override;
  void PeerFocusChanged(bool focused) override;
  bool PeerNavigate(ws::NavKey key) override;
  // The win-control peer, or null.
  ws::WSWinControl* WinPeer() const;
  void ClientResized();
  // SetFocus, saying why to the peer (a keyboard move shows its focus).
  void FocusBy(ws::FocusMove move);

 private:
  friend class TControl;
  void AddControl(TControl* control);
  void RemoveControl(TControl* control) noexcept;
  void NormalizeTabOrder();
  void CollectTabStops(std::vector<TWinControl*>& out) const;

  std::vector<TControl*> m_controls;
  int m_tabOrder = -1;
  bool m_tabStop = true;
};

}  // namespace forms
