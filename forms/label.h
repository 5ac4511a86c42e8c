// TLabel: static text on a window.
#pragma once

#include <string>

#include "forms/control.h"
#include "forms/ws/control.h"

namespace forms {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  std::string_view ClassName() const override { return "TLabel"; }
  bool SetProperty(const LayoutProperty& property, const LayoutContext& context) override;
  // The bounds as designed; the label may show larger (AutoSize).
  void SetBounds(int left, int top, int width, int height) override;

  // Whether the label grows to show its whole text in its font (default
  // true): never narrower or lower than designed, and with WordWrap only
  // lower. The widget set measures the text once the label has a native
  // control; Width and Height then are the size it shows. False keeps the
  // designed size. Never throws except what the backend throws.
  bool AutoSize() const { return m_autoSize; }
  void SetAutoSize(bool autoSize);
  // Whether the text breaks into lines at blanks within the width (default
  // false). Never throws except what the backend throws.
  bool WordWrap() const { return m_wordWrap; }
  void SetWordWrap(bool wordWrap);

  // The control the label names (layout property FocusControl): screen
  // readers announce that control by the label's caption. Null when none.
  TWinControl* FocusControl() const { return m_focusControl; }
  void SetFocusControl(TWinControl* control);

  // Resolves FocusControl, which names a control that the layout may create
  // after the label. Throws ELayoutError when no such control exists.
  void Loaded() override;

 protected:
  // Sized to its text first, so that the native label is made at its size.
  std::unique_ptr<ws::WSControl> CreatePeer(ws::WSWinControl* parent) override;
  void TextChanged() override;
  void FontChanged() override;
  // Text measured at one scale may not fit at another: measured again.
  void PeerScaleChanged() override { FitToText(); }

 private:
  // Measured by the parent's peer while this label has a peer (or is
  // getting one); without one the label keeps the size it has.
  void FitToText();
  void FitToText(const ws::WSWinControl* measurer);

  int m_designedWidth = 0;
  int m_designedHeight = 0;
  bool m_autoSize = true;
  bool m_wordWrap = false;
  TWinControl* m_focusControl = nullptr;
  std::string m_focusControlName;  // from the layout, until Loaded
  int m_focusControlLine = 0;
};

}  // namespace forms
