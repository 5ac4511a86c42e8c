// The web peer of TMaskEdit: an <input> that only displays. Every key,
// typed text, paste and mouse selection goes to the component, whose state
// comes back through ShowState; the browser's own editing is cancelled
// (beforeinput), so nothing bypasses the mask. The field is never
// remembered by the browser (autocomplete off) and its text goes nowhere
// but the clipboard, on the user's copy.
#include "backend/web/web_peer.h"
#include "backend/web/web_peers.h"

namespace backend::web {

namespace {

using ws::MaskKey;

class MaskEditPeer : public WebWinControlPeer<ws::WSMaskEdit> {
 public:
  MaskEditPeer(ws::EventSink& events, ws::WSWinControl* parent)
      : WebWinControlPeer(events, ElementKind::MaskEdit, parent) {}
  ~MaskEditPeer() override { *m_alive = false; }
  MaskEditPeer(const MaskEditPeer&) = delete;
  MaskEditPeer& operator=(const MaskEditPeer&) = delete;

  void SetText(const std::string& /*text*/) override {}
  void SetMaxLength(int /*maxLength*/) override {}
  void SetMaskEvents(ws::MaskEditEvents* events) override { m_mask = events; }
  void ShowState(const ws::MaskEditState& state) override {
    m_text = state.shown;
    kw_mask_show(Handle(), state.shown.c_str(), static_cast<int>(state.anchor),
                 static_cast<int>(state.cursor));
  }
  // Browsers have no beep; the refused key simply does nothing.
  void Beep() override {}
  void PostExitCheck() override;

 protected:
  void OnEvent(const PageEvent& event) override;

 private:
  void Copy(bool cut);

  ws::MaskEditEvents* m_mask = nullptr;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_checkPending = false;
};

constexpr MaskKey kKeys[] = {MaskKey::Left, MaskKey::Right,     MaskKey::Home,  MaskKey::End,
                             MaskKey::Backspace, MaskKey::Delete, MaskKey::SelectAll,
                             MaskKey::Enter, MaskKey::Escape};

void MaskEditPeer::OnEvent(const PageEvent& event) {
  if (m_mask == nullptr) return;
  switch (event.kind) {
    case EventKind::MaskKey:
      if (event.a >= 0 && event.a < static_cast<int>(std::size(kKeys))) {
        m_mask->KeyPressed(kKeys[event.a], event.b != 0);
      }
      break;
    case EventKind::MaskTyped:
      m_mask->Typed(event.text);
      break;
    case EventKind::MaskPasted:
      m_mask->Pasted(event.text);
      break;
    case EventKind::MaskSelect:
      m_mask->SelectionMoved(static_cast<std::size_t>(event.a), static_cast<std::size_t>(event.b));
      break;
    case EventKind::MaskCopy:
      Copy(event.a != 0);
      break;
    default:
      break;
  }
}

void MaskEditPeer::Copy(bool cut) {
  const std::string selected = m_mask->SelectedText();
  if (selected.empty()) return;
  kw_clipboard_write(selected.c_str());
  if (cut) m_mask->KeyPressed(MaskKey::Delete, false);
}

// Runs once the event that moved the focus away is handled.
void MaskEditPeer::PostExitCheck() {
  if (m_checkPending) return;
  m_checkPending = true;
  const std::shared_ptr<bool> alive = m_alive;
  PostTask([this, alive] {
    if (!*alive) return;
    m_checkPending = false;
    if (m_mask != nullptr) m_mask->ExitCheckDue();
  });
}

}  // namespace

std::unique_ptr<ws::WSMaskEdit> CreateMaskEditPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  return std::make_unique<MaskEditPeer>(events, parent);
}

}  // namespace backend::web
