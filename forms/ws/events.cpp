// The peers' way back into the components, each entry inside Dispatch.
#include "forms/ws/events.h"

#include "forms/application.h"
#include "forms/control.h"

namespace forms::ws {

// Carries each report from a native peer to its component through Dispatch, which hands whatever
// the handling throws to the application's HandleException, so that nothing unwinds into the
// toolkit. The call is made before Dispatch returns, which is why the entries can capture their
// arguments by reference.
void Dispatch(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
}

void EventSink::Clicked() noexcept {
  Dispatch([this] { m_control.PeerClicked(); });
}

void EventSink::TextEdited(const std::string& text) noexcept {
  Dispatch([this, &text] { m_control.PeerTextEdited(text); });
}

void EventSink::FocusChanged(bool focused) noexcept {
  Dispatch([this, focused] { m_control.PeerFocusChanged(focused); });
}

bool EventSink::Navigate(NavKey key) noexcept {
  // Stays false when the handling throws, so the backend then treats the key as unhandled.
  bool handled = false;
  Dispatch([this, key, &handled] { handled = m_control.PeerNavigate(key); });
  return handled;
}

void EventSink::CheckedByUser() noexcept {
  Dispatch([this] { m_control.PeerCheckedByUser(); });
}

void EventSink::CloseRequested() noexcept {
  Dispatch([this] { m_control.PeerCloseRequested(); });
}

void EventSink::Resized(int clientWidth, int clientHeight) noexcept {
  Dispatch([this, clientWidth, clientHeight] { m_control.PeerResized(clientWidth, clientHeight); });
}

}  // namespace forms::ws
