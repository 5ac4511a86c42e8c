// TLabel.
#include "forms/label.h"

#include <algorithm>

#include "forms/layout.h"
#include "forms/ws/label.h"
#include "forms/ws/registry.h"

namespace forms {

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

// Passes parent as the measurer itself: the label has no peer yet, so the overload without
// arguments would find no allocated handle and measure nothing. FillState runs after the fit.
std::unique_ptr<ws::WSControl> TLabel::CreatePeer(ws::WSWinControl* parent) {
  FitToText(parent);
  ws::LabelState state;
  FillState(state);
  state.wordWrap = m_wordWrap;
  return ws::CreatePeer<ws::WSLabel>(Events(), parent, state);
}

bool TLabel::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name == "AutoSize") {
    SetAutoSize(property.value.AsBoolean());
  } else if (property.name == "WordWrap") {
    SetWordWrap(property.value.AsBoolean());
  } else if (property.name == "FocusControl") {
    // Only the name and its line are kept, since the control may not be created yet; Loaded looks
    // it up.
    m_focusControlName = property.value.AsIdentifier();
    m_focusControlLine = property.line;
  } else {
    return TControl::SetProperty(property, context);
  }
  return true;
}

void TLabel::SetAutoSize(bool autoSize) {
  m_autoSize = autoSize;
  FitToText();
}

void TLabel::SetWordWrap(bool wordWrap) {
  m_wordWrap = wordWrap;
  if (auto* peer = dynamic_cast<ws::WSLabel*>(Peer())) {
    peer->SetWordWrap(wordWrap);
  }
  FitToText();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
  // The requested size becomes the floor for every later fit.
  m_designedWidth = width;
  m_designedHeight = height;
  TControl::SetBounds(left, top, width, height);
  FitToText();
}

void TLabel::SetFocusControl(TWinControl* control) {
  m_focusControl = control;
  if (control != nullptr) {
    control->AccessibleNameChanged();
  }
}

void TLabel::Loaded() {
  TControl::Loaded();
  if (m_focusControlName.empty()) {
    return;
  }
  const TComponent* owner = Owner();
  auto* control = dynamic_cast<TWinControl*>(
      owner != nullptr ? owner->FindComponent(m_focusControlName) : nullptr);
  if (control == nullptr) {
    // The message starts with the line number because LayoutReader puts only the file name and a
    // colon in front of errors from Loaded.
    throw ELayoutError(std::to_string(m_focusControlLine) + ": FocusControl of " + Name() +
                       " names no control: " + m_focusControlName);
  }
  // With the name gone, a second Loaded returns early.
  m_focusControlName.clear();
  SetFocusControl(control);
}

void TLabel::TextChanged() {
  TControl::TextChanged();
  FitToText();
  if (m_focusControl != nullptr) {
    m_focusControl->AccessibleNameChanged();
  }
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  FitToText();
}

void TLabel::FitToText() {
  const ws::WSWinControl* measurer = nullptr;
  if (HandleAllocated() && Parent() != nullptr) {
    measurer = dynamic_cast<const ws::WSWinControl*>(Parent()->Peer());
  }
  FitToText(measurer);
}

// Starts from the designed size, so a label that grew shrinks back when its text gets shorter.
// Designed 100 by 13 with text measuring 140 by 16, it becomes 140 by 16; with word wrap the width
// stays 100 and only the height follows the text.
void TLabel::FitToText(const ws::WSWinControl* measurer) {
  int width = m_designedWidth;
  int height = m_designedHeight;
  if (measurer != nullptr && m_autoSize) {
    const ws::NativeSize text = measurer->MeasureText(Text(), ToNativeFont(Font()), m_wordWrap, width);
    // A wrapped label keeps its width and grows downwards.
    width = m_wordWrap ? width : std::max(width, text.width);
    height = std::max(height, text.height);
  }
  if (width != Width() || height != Height()) {
    // Calls the base version on purpose: TLabel::SetBounds would record the fitted size as the
    // designed one and fit again.
    TControl::SetBounds(Left(), Top(), width, height);
  }
}

}  // namespace forms
