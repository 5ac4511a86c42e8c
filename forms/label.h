// TLabel: static text on a window.
#pragma once

#include "forms/control.h"

namespace forms {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  std::string_view ClassName() const override { return "TLabel"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;

  // Whether the label may grow to fit its text (default true); false keeps
  // the designed size. Never throws except what the backend throws.
  bool AutoSize() const { return m_autoSize; }
  void SetAutoSize(bool autoSize);
  // Whether the text breaks into lines at blanks within the width (default
  // false). Never throws except what the backend throws.
  bool WordWrap() const { return m_wordWrap; }
  void SetWordWrap(bool wordWrap);

 protected:
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void ReplayState() override;

 private:
  void ReplayTextLayout();

  bool m_autoSize = true;
  bool m_wordWrap = false;
};

}  // namespace forms
