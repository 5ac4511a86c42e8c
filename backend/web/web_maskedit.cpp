// The web peer of TMaskEdit: an <input> that only displays. Every key,
// typed text, paste and mouse selection goes to the component, whose state
// comes back through ShowState; the browser's own editing is cancelled
// (beforeinput), so nothing bypasses the mask. The field is never
// remembered by the browser (autocomplete off) and its text goes nowhere
// but the clipboard, on the user's copy.
#include <optional>
#include <string_view>
#include <utility>

#include "backend/web/web_peer.h"
#include "forms/ws/backend_peers.h"

namespace backend::web {

namespace {

using ws::MaskKey;

class MaskEditPeer : public WebWinControlPeer<ws::WSMaskEdit> {
 public:
  MaskEditPeer(ws::EventSink& events, ws::WSWinControl* parent, const ws::MaskEditState& state)
      : WebWinControlPeer(events, kw_make_mask_edit(ParentHandle(parent))), m_mask(state.events) {
    ApplyState(state);
    SetPrivateCopy(state.privateCopy);
    ShowState(state.view);
  }
  ~MaskEditPeer() override {
    *m_alive = false;
    if (m_checkPending) EndClickHold();
  }
  MaskEditPeer(const MaskEditPeer&) = delete;
  MaskEditPeer& operator=(const MaskEditPeer&) = delete;

  void SetText(const std::string& /*text*/) override {}
  void SetMaxLength(int /*maxLength*/) override {}
  void SetMaskEvents(ws::MaskEditEvents* events) override { m_mask = events; }
  // The page cannot mark a clipboard copy private; the field is kept out
  // of the browser's memory (no autocomplete, no spelling or prediction)
  // and its copies go to the clipboard only; the element is marked private
  // for the page's own record.
  void SetPrivateCopy(bool privateCopy) override { kw_set_private(Handle(), privateCopy ? 1 : 0); }
  void ShowState(const ws::MaskEditView& view) override {
    kw_mask_show(Handle(), view.shown.c_str(), static_cast<int>(view.anchor),
                 static_cast<int>(view.cursor));
  }
  // Browsers have no beep: the seam's Beep, which does nothing, is kept.
  void PostExitCheck() override;

 protected:
  void Deliver(const PageEvent& event) override;

 private:
  void Copy(bool cut);

  ws::MaskEditEvents* m_mask = nullptr;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_checkPending = false;
};

struct KeyPress {
  MaskKey key;
  bool shift;
};

// The keys the page keeps from the browser in the field (web_glue.js), by
// their KeyboardEvent.key names; Control (or Command) with A selects all.
std::optional<KeyPress> KeyPressOf(const PageEvent& event) {
  if (event.ctrl) {
    if (event.key == "a" || event.key == "A") return KeyPress{MaskKey::SelectAll, false};
    return std::nullopt;
  }
  static constexpr std::pair<std::string_view, MaskKey> kKeys[] = {
      {"ArrowLeft", MaskKey::Left}, {"ArrowRight", MaskKey::Right},    {"Home", MaskKey::Home},
      {"End", MaskKey::End},        {"Backspace", MaskKey::Backspace}, {"Delete", MaskKey::Delete},
      {"Enter", MaskKey::Enter},    {"Escape", MaskKey::Escape},
  };
  for (const auto& [name, key] : kKeys) {
    if (event.key == name) return KeyPress{key, event.shift};
  }
  return std::nullopt;
}

void MaskEditPeer::Deliver(const PageEvent& event) {
  if (m_mask == nullptr) return;
  switch (event.kind) {
    case EventKind::Key:
      if (const auto press = KeyPressOf(event)) m_mask->KeyPressed(press->key, press->shift);
      break;
    case EventKind::Typed:
      m_mask->Typed(event.text);
      break;
    case EventKind::Paste:
      m_mask->Pasted(event.text);
      break;
    case EventKind::Select:
      m_mask->SelectionMoved(static_cast<std::size_t>(event.anchor),
                             static_cast<std::size_t>(event.cursor));
      break;
    case EventKind::Copy:
    case EventKind::Cut:
      Copy(event.kind == EventKind::Cut);
      break;
    default:
      break;
  }
}

void MaskEditPeer::Copy(bool cut) {
  const std::string text = cut ? m_mask->Cut() : m_mask->SelectedText();
  if (!text.empty()) kw_clipboard_write(text.c_str());
}

// Runs once the event that moved the focus away is handled; a click that
// moved it does not land (nor any other until the check has run).
void MaskEditPeer::PostExitCheck() {
  if (m_checkPending) return;
  m_checkPending = true;
  HoldClicks(Handle());
  const std::shared_ptr<bool> alive = m_alive;
  PostTask([this, alive] {
    if (!*alive) return;
    m_checkPending = false;
    EndClickHold();
    if (m_mask != nullptr) m_mask->ExitCheckDue();
  });
}

}  // namespace

}  // namespace backend::web

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::web;

std::unique_ptr<WSMaskEdit> CreateMaskEditPeer(EventSink& events, WSWinControl* parent,
                                               const MaskEditState& state) {
  return std::make_unique<MaskEditPeer>(events, parent, state);
}

}  // namespace forms::ws
