// TMaskEdit: the masked field's rules on top of MaskModel.
#include "forms/maskedit.h"

#include <algorithm>
#include <stdexcept>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"
#include "forms/ws/registry.h"

namespace forms {

namespace {

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

TMaskEdit::~TMaskEdit() {
  // The peer goes while this is still a whole TMaskEdit it may report to.
  if (ws::WSMaskEdit* peer = MaskPeer()) {
    peer->SetMaskEvents(nullptr);
  }
  DestroyPeer();
}

bool TMaskEdit::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  if (property.name == "PrivateCopy") {
    SetPrivateCopy(property.value.AsBoolean());
    return true;
  }
  if (property.name != "EditMask") {
    return TCustomEdit::SetProperty(property, context);
  }
  try {
    SetEditMask(property.value.AsString());
  } catch (const std::invalid_argument& e) {
    throw ELayoutError(e.what());
  }
  return true;
}

void TMaskEdit::SetEditMask(std::string_view editMask) {
  MaskModel model(editMask);
  model.SetText(Text());
  m_model = std::move(model);
  m_editMask = std::string(editMask);
  if (IsMasked() && m_model.Text() != Text()) {
    SetText(m_model.Text());
  } else {
    ShowState();
  }
}

void TMaskEdit::SetPrivateCopy(bool privateCopy) {
  m_privateCopy = privateCopy;
  if (ws::WSMaskEdit* peer = MaskPeer()) {
    peer->SetPrivateCopy(privateCopy);
  }
}

std::string TMaskEdit::EditText() const { return IsMasked() ? m_model.DisplayText() : Text(); }

void TMaskEdit::ValidateEdit() {
  const auto empty = m_model.FirstEmptyPosition();
  if (!empty) {
    return;
  }
  Beep();
  TakeFocusBack();
  m_model.SetCursor(*empty);
  ShowState();
  throw EMaskEditError();
}

void TMaskEdit::TakeFocusBack() {
  if (!CanFocus() || Focused()) {
    return;
  }
  // Coming back after a refusal is not moving into the field: Escape still
  // goes back to the text from before the refused edit.
  struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } takingBack(m_takingFocusBack);
  SetFocus();
}

std::unique_ptr<ws::WSControl> TMaskEdit::CreatePeer(ws::WSWinControl* parent) {
  ws::MaskEditState state;
  FillEditState(state);
  state.view = View();
  state.text = state.view.shown;
  state.events = this;
  state.privateCopy = m_privateCopy;
  return ws::CreatePeer<ws::WSMaskEdit>(Events(), parent, state);
}

void TMaskEdit::TextChanged() {
  if (IsMasked()) {
    m_model.SetText(Text());
    if (m_model.Text() != Text()) {
      SetText(m_model.Text());  // comes back here once with the fitted text
      return;
    }
  }
  m_modified = false;
  m_enterText = Text();
  TCustomEdit::TextChanged();
  ShowState();
}

void TMaskEdit::DoEnter() {
  // Moving in selects the whole field, so that typing replaces it; a click
  // moves the cursor right after. Coming back after a refusal keeps the
  // cursor on the empty position instead.
  if (!m_takingFocusBack) {
    m_enterText = Text();
    m_model.SelectAll();
    ShowState();
  }
  TCustomEdit::DoEnter();
}

void TMaskEdit::DoExit() {
  // A refusal takes the focus back and shows a modal report, neither of
  // which may happen inside the toolkit's focus change: the peer calls back
  // once that is over.
  ws::WSMaskEdit* peer = MaskPeer();
  if (peer != nullptr && RefusalDue()) {
    peer->PostExitCheck();
  } else {
    LeaveCheck();
  }
}

bool TMaskEdit::RefusalDue() const { return m_modified && !m_model.IsComplete(); }

void TMaskEdit::LeaveCheck() {
  if (Focused()) {
    return;  // the focus came back before the check was due
  }
  const TForm* form = ParentForm();
  // A field on a window that has gone cannot be returned to.
  if (RefusalDue() && form != nullptr && form->Visible()) {
    ValidateEdit();
  }
  TCustomEdit::DoExit();
}

void TMaskEdit::Typed(const std::string& text) noexcept {
  Dispatch([this, &text] { TypeText(text); });
}

bool TMaskEdit::KeyPressed(ws::MaskKey key, bool shift) noexcept {
  bool used = false;
  Dispatch([this, key, shift, &used] { used = HandleKey(key, shift); });
  return used;
}

void TMaskEdit::Pasted(const std::string& text) noexcept {
  Dispatch([this, &text] {
    const bool taken = m_model.Paste(text);
    if (!taken) {
      Beep();
    }
    Edited(taken);
  });
}

std::string TMaskEdit::SelectedText() const noexcept {
  try {
    return m_model.SelectedText();
  } catch (...) {
    return {};
  }
}

std::string TMaskEdit::Cut() noexcept {
  std::string cut;
  Dispatch([this, &cut] {
    // Taken before the edit: a handler of the change that throws must not
    // lose the text the user cut.
    cut = m_model.SelectedText();
    if (!cut.empty()) {
      Edited(m_model.Delete());
    }
  });
  return cut;
}

void TMaskEdit::SelectionMoved(std::size_t anchor, std::size_t cursor) noexcept {
  Dispatch([this, anchor, cursor] {
    m_model.PlaceByPointer(anchor, cursor);
    ShowState();
  });
}

void TMaskEdit::ExitCheckDue() noexcept {
  Dispatch([this] { LeaveCheck(); });
}

void TMaskEdit::TypeText(const std::string& text) {
  // The mask takes only ASCII: anything else is refused whole.
  bool refused = !IsAscii(text);
  bool taken = false;
  if (!refused) {
    for (const char c : text) {
      if (m_model.TypeChar(c)) {
        taken = true;
      } else {
        refused = true;
      }
    }
  }
  if (refused) {
    Beep();
  }
  Edited(taken);
}

bool TMaskEdit::HandleKey(ws::MaskKey key, bool shift) {
  switch (key) {
    case ws::MaskKey::Left: m_model.Move(CursorMove::kLeft, shift); break;
    case ws::MaskKey::Right: m_model.Move(CursorMove::kRight, shift); break;
    case ws::MaskKey::Home: m_model.Move(CursorMove::kHome, shift); break;
    case ws::MaskKey::End: m_model.Move(CursorMove::kEnd, shift); break;
    case ws::MaskKey::SelectAll: m_model.SelectAll(); break;
    case ws::MaskKey::Backspace: Edited(m_model.Backspace()); return true;
    case ws::MaskKey::Delete: Edited(m_model.Delete()); return true;
    case ws::MaskKey::Escape: return AbandonEdit();
    case ws::MaskKey::Enter:
      if (RefusalDue()) {
        ValidateEdit();
      }
      return false;
  }
  ShowState();
  return true;
}

bool TMaskEdit::AbandonEdit() {
  if (!m_modified) {
    return false;
  }
  SetText(m_enterText);  // a no-op when the edit came back to the same text
  m_modified = false;
  m_model.SelectAll();
  ShowState();
  return true;
}

void TMaskEdit::Edited(bool taken) {
  if (taken) {
    m_modified = true;
    PeerTextEdited(m_model.Text());
  }
  ShowState();
}

void TMaskEdit::Beep() {
  if (ws::WSMaskEdit* peer = MaskPeer()) {
    peer->Beep();
  }
}

void TMaskEdit::ShowState() {
  if (ws::WSMaskEdit* peer = MaskPeer()) {
    peer->ShowState(View());
  }
}

ws::MaskEditView TMaskEdit::View() const { return {EditText(), m_model.Anchor(), m_model.Cursor()}; }

ws::WSMaskEdit* TMaskEdit::MaskPeer() const { return dynamic_cast<ws::WSMaskEdit*>(Peer()); }

}  // namespace forms
