// TButton and TBitBtn: push buttons that run OnClick when pressed.
#pragma once

#include "forms/control.h"

namespace forms {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  std::string_view ClassName() const override { return "TButton"; }

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
};

// A button that could carry a glyph; this program's have none, so it shows
// and behaves as a TButton.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  std::string_view ClassName() const override { return "TBitBtn"; }
};

}  // namespace forms
