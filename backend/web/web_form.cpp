// The web peer of TForm: a <dialog> named by its caption, shown modeless or
// modal; a modal showing runs the program's loop until EndModal.
#include <memory>

#include "backend/web/web_peer.h"
#include "forms/ws/backend_peers.h"
#include "forms/ws/form.h"

namespace backend::web {

namespace {

class FormPeer : public WebWinControlPeer<ws::WSForm> {
 public:
  // Made hidden; a <dialog> is named by its caption and has no disabled
  // state.
  FormPeer(ws::EventSink& events, const ws::FormState& state)
      : WebWinControlPeer(events, kw_make_window()) {
    SetBounds(state.left, state.top, state.width, state.height);
    SetText(state.text);
    SetFont(state.font);
    SetFrame(state.frame);
  }
  ~FormPeer() override {
    m_state->ended = true;
    m_state->destroyed = true;
  }

  void SetBounds(int /*left*/, int /*top*/, int width, int height) override {
    kw_set_client_size(Handle(), width, height);
  }
  void SetEnabled(bool /*enabled*/) override {}
  void SetAccessibleName(const std::string& /*name*/) override {}
  // The page's window frame: a title bar with the buttons the frame asks
  // for, and a resize grip when sizeable.
  void SetFrame(const ws::WindowFrame& frame) override {
    kw_set_frame(Handle(), frame.sizeable, frame.systemMenu, frame.minimize, frame.maximize);
  }
  // Centred on the page always.
  void Show(bool /*centre*/) override { kw_show(Handle(), 0); }
  void Hide() override { kw_hide(Handle()); }
  void RunModal(bool /*centre*/, const std::function<void()>& onShown) override;
  void EndModal() override { m_state->ended = true; }
  // The title bar's close button ends the window's round of tab stops.
  bool FocusFrameOnWrap(bool forward) override { return kw_focus_frame(Handle(), forward) != 0; }

 protected:
  void Deliver(const PageEvent& event) override;

 private:
  // Shared with a modal loop, which may outlive the peer.
  struct ModalState {
    bool ended = false;
    bool destroyed = false;
  };
  std::shared_ptr<ModalState> m_state = std::make_shared<ModalState>();
};

void FormPeer::Deliver(const PageEvent& event) {
  switch (event.kind) {
    case EventKind::Key:
      if (const auto key = NavKeyOf(event)) Events().Navigate(*key);
      break;
    case EventKind::Close:
      Events().CloseRequested();
      break;
    case EventKind::Resized:
      Events().Resized(event.width, event.height);
      break;
    default:
      break;
  }
}

void FormPeer::RunModal(bool /*centre*/, const std::function<void()>& onShown) {
  const std::shared_ptr<ModalState> state = m_state;
  state->ended = false;
  kw_show(Handle(), 1);
  PostTask(onShown);
  RunLoopUntil([state] { return state->ended; });
  if (!state->destroyed) Hide();
}

}  // namespace

}  // namespace backend::web

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::web;

std::unique_ptr<WSForm> CreateFormPeer(EventSink& events, WSWinControl* /*parent*/,
                                       const FormState& state) {
  return std::make_unique<FormPeer>(events, state);
}

}  // namespace forms::ws
