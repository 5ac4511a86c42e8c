// TControl: the state a native peer is created from and later changes sent
// to it, fonts, events.
#include "forms/control.h"

#include "forms/accessible_context.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"

namespace forms {

// Keeps each control's position, text, font and flags in its own fields, so they can be set before
// a native peer exists and outlive one that is destroyed. Setters store the value first and pass
// it on only if there is a peer; HandleNeeded creates the peer once the parent has its own, and
// FillState copies the fields out for it. User actions come back through the noexcept methods at
// the end, which run the matching Peer handler inside Dispatch.
ws::NativeFont ToNativeFont(const TFont& font) {
  ws::NativeFont native;
  native.name = font.Name;
  // A negative height is the character height in pixels; a positive one the
  // cell height, which the toolkit's pixel size approximates well enough.
  native.pixelHeight = font.Height < 0 ? -font.Height : font.Height;
  native.bold = font.Style.count(TFontStyle::fsBold) != 0;
  native.italic = font.Style.count(TFontStyle::fsItalic) != 0;
  native.underline = font.Style.count(TFontStyle::fsUnderline) != 0;
  native.strikeOut = font.Style.count(TFontStyle::fsStrikeOut) != 0;
  return native;
}

namespace {

TFontStyle FontStyleNamed(const std::string& name) {
  if (name == "fsBold") return TFontStyle::fsBold;
  if (name == "fsItalic") return TFontStyle::fsItalic;
  if (name == "fsUnderline") return TFontStyle::fsUnderline;
  if (name == "fsStrikeOut") return TFontStyle::fsStrikeOut;
  throw ELayoutError("unknown font style " + name);
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // At this point the object is only a TControl, so the cast to TWinControl inside DestroyPeer
  // gives null and just this control's own peer is released.
  DestroyPeer();
  if (m_parent != nullptr) {
    m_parent->RemoveControl(this);
  }
}

// Values go through the ordinary setters, so a layout has the same effects as code. Names match
// exactly, case included; one unknown here goes to the base class, whose false tells the caller
// that nobody took it.
bool TControl::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  const std::string& name = property.name;
  const LayoutValue& value = property.value;
  if (name == "Left") SetLeft(value.AsInt());
  else if (name == "Top") SetTop(value.AsInt());
  else if (name == "Width") SetWidth(value.AsInt());
  else if (name == "Height") SetHeight(value.AsInt());
  else if (name == "Caption") SetCaption(value.AsString());
  else if (name == "Enabled") SetEnabled(value.AsBoolean());
  else if (name == "Visible") SetVisible(value.AsBoolean());
  else if (name == "OnClick") OnClick = context.Handler(value.AsIdentifier());
  else if (name.starts_with("Font.")) return SetFontProperty(property);
  else return TComponent::SetProperty(property, context);
  return true;
}

bool TControl::SetFontProperty(const LayoutProperty& property) {
  // Starts from the font in effect, perhaps an ancestor's. Setting just Font.Height therefore also
  // fixes the inherited name and style in this control, which stops following its parent's font.
  TFont font = Font();
  // Drops the five characters of "Font.", so "Font.Height" leaves "Height".
  const std::string field = property.name.substr(5);
  if (field == "Name") {
    font.Name = property.value.AsString();
  } else if (field == "Height") {
    font.Height = property.value.AsInt();
  } else if (field == "Style") {
    font.Style.clear();
    for (const std::string& member : property.value.AsSet()) {
      font.Style.insert(FontStyleNamed(member));
    }
  } else {
    return false;
  }
  SetFont(font);
  return true;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == m_parent) {
    return;
  }
  DestroyPeer();
  if (m_parent != nullptr) {
    m_parent->RemoveControl(this);
    m_parent = nullptr;
  }
  if (parent != nullptr) {
    parent->AddControl(this);
    // Set only after AddControl has returned, so if that throws the control is left without a
    // parent.
    m_parent = parent;
    ParentResized();
    // Under a parent without a peer, creation waits until the parent gets one.
    if (parent->HandleAllocated()) {
      HandleNeeded();
    }
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
  if (m_peer) {
    m_peer->SetBounds(left, top, width, height);
  }
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    container->ClientResized();
  }
}

void TControl::SetText(std::string_view text) {
  // Unchanged text stops here, so TextChanged runs only on a real change.
  if (text == m_text) {
    return;
  }
  m_text = std::string(text);
  TextChanged();
}

void TControl::TextChanged() {
  if (m_peer) {
    m_peer->SetText(m_text);
    AccessibleNameChanged();
  }
}

void TControl::AccessibleNameChanged() {
  if (!m_peer) return;
  std::string name = AccessibleName();
  // Compared with the name last sent, so a text change that leaves the accessible name alone costs
  // no native call.
  if (name != m_peerAccessibleName) {
    m_peer->SetAccessibleName(name);
    m_peerAccessibleName = std::move(name);
  }
}

void TControl::SetEnabled(bool enabled) {
  m_enabled = enabled;
  if (m_peer) {
    m_peer->SetEnabled(enabled);
  }
}

void TControl::SetVisible(bool visible) {
  m_visible = visible;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  if (m_peer) {
    m_peer->SetVisible(m_visible);
  }
}

// The nearest font set on the way up the parents, else the default. The reference may point into
// an ancestor, so copy it before changing anything.
const TFont& TControl::Font() const {
  static const TFont kDefaultFont;
  if (m_font) {
    return *m_font;
  }
  return m_parent != nullptr ? m_parent->Font() : kDefaultFont;
}

void TControl::SetFont(const TFont& font) {
  m_font = font;
  FontChanged();
}

void TControl::FontChanged() {
  if (m_peer) {
    m_peer->SetFont(ToNativeFont(Font()));
  }
}

void TControl::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

void TControl::HandleNeeded() {
  if (m_peer) {
    return;
  }
  ws::WSWinControl* parentPeer = nullptr;
  if (m_parent != nullptr) {
    parentPeer = m_parent->WinPeer();
    if (parentPeer == nullptr) {
      return;  // created with the parent's peer
    }
  } else if (ParentForm() != this) {
    return;  // only a window lives without a parent
  }
  m_peer = CreatePeer(parentPeer);
  // CreatePeer may return null, as the base version does; PeerCreated is then skipped.
  if (m_peer) {
    m_peerAccessibleName = AccessibleName();  // the name it was created with
    PeerCreated();
  }
}

TForm* TControl::ParentForm() const {
  for (TControl* control = const_cast<TControl*>(this); control != nullptr; control = control->m_parent) {
    if (control->m_isForm) {
      // The cast is unchecked and relies on m_isForm being set on nothing but a TForm.
      return static_cast<TForm*>(control);
    }
  }
  return nullptr;
}

std::unique_ptr<ws::WSControl> TControl::CreatePeer(ws::WSWinControl* /*parent*/) {
  return nullptr;
}

void TControl::FillState(ws::ControlState& state) const {
  state.left = m_left;
  state.top = m_top;
  state.width = m_width;
  state.height = m_height;
  state.text = m_text;
  state.font = ToNativeFont(Font());
  state.accessibleName = AccessibleName();
  state.accessibleDescription = DescriptionBeside(*this);
  state.enabled = m_enabled;
  state.visible = m_visible;
}

void TControl::DestroyPeer() noexcept {
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    // Children's peers go before the peer that contains them. The fields stay, so HandleNeeded can
    // build everything again.
    for (TControl* child : container->m_controls) {
      child->DestroyPeer();
    }
  }
  m_peer.reset();
  m_peerAccessibleName.reset();
}

void TControl::PeerClicked() { Click(); }

void TControl::Clicked() noexcept {
  // An exception leaving a noexcept function would end the program; Dispatch turns it into an
  // error report instead.
  Dispatch([this] { PeerClicked(); });
}

void TControl::TextEdited(const std::string& text) noexcept {
  Dispatch([this, &text] { PeerTextEdited(text); });
}

void TControl::FocusChanged(bool focused) noexcept {
  Dispatch([this, focused] { PeerFocusChanged(focused); });
}

bool TControl::Navigate(ws::NavKey key) noexcept {
  // Stays false if PeerNavigate throws, so the key then counts as not handled.
  bool handled = false;
  Dispatch([this, key, &handled] { handled = PeerNavigate(key); });
  return handled;
}

void TControl::CheckedByUser() noexcept {
  Dispatch([this] { PeerCheckedByUser(); });
}

void TControl::CloseRequested() noexcept {
  Dispatch([this] { PeerCloseRequested(); });
}

void TControl::Resized(int clientWidth, int clientHeight) noexcept {
  Dispatch([this, clientWidth, clientHeight] { PeerResized(clientWidth, clientHeight); });
}

void TControl::ScaleChanged() noexcept {
  Dispatch([this] { PeerScaleChanged(); });
}

TControl* ControlOf(ws::EventSink& events) noexcept { return dynamic_cast<TControl*>(&events); }

// Stores the text without calling TextChanged, as the peer already shows it. After the user types
// "12", SetText("12") finds no difference and does nothing.
void TControl::PeerTextEdited(const std::string& text) { m_text = text; }

}  // namespace forms
