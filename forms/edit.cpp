// TCustomEdit and TEdit.
#include "forms/edit.h"

#include "forms/label.h"
#include "forms/layout.h"
#include "forms/ws/edit.h"
#include "forms/ws/registry.h"

namespace forms {

// Adds a typing limit, an edit peer and a screen reader name to the general win-control. The limit
// is kept in the component, copied into the state of a new peer and forwarded to an existing one.
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {}

std::string TCustomEdit::AccessibleName() const {
  if (const TComponent* owner = Owner()) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      // The first matching label in creation order wins, even when its caption is empty; Name() is
      // used only when no label points here.
      const auto* label = dynamic_cast<const TLabel*>(owner->Components(i));
      if (label != nullptr && label->FocusControl() == this) {
        return label->Caption();
      }
    }
  }
  return Name();
}

bool TCustomEdit::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name == "Text") {
    SetText(property.value.AsString());
  } else if (property.name == "MaxLength") {
    SetMaxLength(property.value.AsInt());
  } else if (property.name == "Caption") {
    // Refused here because TControl would accept it and overwrite Text, which is the same string.
    return false;  // an edit shows a text, not a caption
  } else {
    return TWinControl::SetProperty(property, context);
  }
  return true;
}

void TCustomEdit::SetMaxLength(int maxLength) {
  // A negative limit becomes 0, meaning no limit: -5 is stored as 0.
  m_maxLength = maxLength < 0 ? 0 : maxLength;
  if (auto* peer = dynamic_cast<ws::WSEdit*>(Peer())) {
    peer->SetMaxLength(m_maxLength);
  }
}

std::unique_ptr<ws::WSControl> TCustomEdit::CreatePeer(ws::WSWinControl* parent) {
  ws::EditState state;
  FillEditState(state);
  return ws::CreatePeer<ws::WSEdit>(Events(), parent, state);
}

void TCustomEdit::FillEditState(ws::EditState& state) const {
  FillState(state);
  state.maxLength = m_maxLength;
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

}  // namespace forms
