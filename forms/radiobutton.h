// TRadioButton. The radio buttons with the same parent form one group:
// checking one unchecks the others; the arrow keys move within the group
// and check the button they reach; Tab stops only on the checked one (on
// the first in tab order when none is checked).
#pragma once

#include <vector>

#include "forms/control.h"

namespace forms {

class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  std::string_view ClassName() const override { return "TRadioButton"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  bool Checked() const { return m_checked; }
  // Checking unchecks the other radio buttons of the same parent. Never
  // throws except what the backend throws.
  void SetChecked(bool checked);

  // The radio buttons sharing this one's parent, in tab order (itself
  // included; only itself when it has no parent).
  std::vector<TRadioButton*> Group() const;

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  bool IsTabStop() const override;
  void PeerCheckedByUser() override;
  bool PeerNavigate(ws::NavKey key) override;

 private:
  bool m_checked = false;
};

}  // namespace forms
