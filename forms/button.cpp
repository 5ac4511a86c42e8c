// TButton and TBitBtn.
#include "forms/button.h"

#include "forms/ws/button.h"
#include "forms/ws/registry.h"

namespace forms {

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

std::unique_ptr<ws::WSControl> TButton::CreatePeer(ws::WSWinControl* parent) {
  // The state is filled in before the peer exists, so the native button is created with it instead
  // of being updated afterwards.
  ws::ControlState state;
  FillState(state);
  return ws::CreatePeer<ws::WSButton>(Events(), parent, state);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

}  // namespace forms
