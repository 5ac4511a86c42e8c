// What every Win32 peer shares: the window's tag and subclass, geometry and
// font at the window's dpi, the focus reports and the Tab key.
#include "backend/win32/win32_peer.h"

namespace backend::win32 {

namespace {

// A window's own procedure: the one its class gives it, which is what a
// peer replaces when it takes the window over.
WNDPROC ClassProc(HWND hwnd) {
  return reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
}

// A focus change between two windows of one top-level window is the user's
// or the program's; one from or to another top-level window (a message box
// on top, the window losing or regaining activation) is not reported.
bool SameTopLevel(HWND a, HWND b) {
  return a != nullptr && b != nullptr && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT);
}

}  // namespace

Win32PeerBase::Win32PeerBase(ws::EventSink& events, HWND hwnd, const ws::ControlState& state)
    : m_events(events),
      m_hwnd(hwnd),
      m_bounds{state.left, state.top, state.left + state.width, state.top + state.height},
      m_font(state.font) {
  // The peer rides in the window's user data and its procedure goes in front
  // of the window's own: both are read from the program's own memory, where
  // a window property, and comctl32's subclass list, which is one, cost a
  // trip to the window server for every message under Wine.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_ownProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PeerProc)));
}

Win32PeerBase::~Win32PeerBase() {
  if (m_hwnd == nullptr) return;
  // Detached first: a dying focused window still gets a focus loss that
  // must not reach the component.
  HWND hwnd = m_hwnd;
  Detach();
  ForgetAnnotations(hwnd);
  DestroyWindow(hwnd);
}

void Win32PeerBase::Detach() noexcept {
  if (m_hwnd == nullptr) return;
  // Put back unless something has since gone in front of it; then PeerProc
  // stays in the chain and passes every message on.
  if (GetWindowLongPtrW(m_hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&PeerProc)) {
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_ownProc));
  }
  SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
  m_hwnd = nullptr;
}

// Only a window whose procedure is PeerProc carries a peer in its user
// data: other windows (a message box, another program's) use it for their
// own ends.
Win32PeerBase* Win32PeerBase::FromHandle(HWND hwnd) {
  if (hwnd == nullptr || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&PeerProc)) {
    return nullptr;
  }
  return reinterpret_cast<Win32PeerBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HWND Win32PeerBase::HandleOf(const ws::WSControl* peer) {
  const auto* win32Peer = dynamic_cast<const Win32PeerBase*>(peer);
  return win32Peer != nullptr ? win32Peer->Handle() : nullptr;
}

void Win32PeerBase::StoreBounds(int left, int top, int width, int height) {
  m_bounds = RECT{left, top, left + width, top + height};
  Move();
}

void Win32PeerBase::StoreFont(const ws::NativeFont& font) {
  m_font = font;
  ApplyFont();
}

void Win32PeerBase::Place() {
  Move();
  ApplyFont();
}

// A hidden window is not repainted as it is built: it paints once shown.
void Win32PeerBase::Move() {
  if (m_hwnd == nullptr) return;
  const UINT dpi = Dpi();
  MoveWindow(m_hwnd, Scale(m_bounds.left, dpi), Scale(m_bounds.top, dpi),
             Scale(m_bounds.right - m_bounds.left, dpi), Scale(m_bounds.bottom - m_bounds.top, dpi),
             IsWindowVisible(m_hwnd));
}

void Win32PeerBase::ApplyFont() {
  if (m_hwnd == nullptr) return;
  SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(m_font, Dpi())), IsWindowVisible(m_hwnd));
}

LRESULT Win32PeerBase::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(m_ownProc, m_hwnd, message, wParam, lParam);
}

bool Win32PeerBase::FilterFocus(UINT message, WPARAM wParam) {
  const bool gained = message == WM_SETFOCUS;
  const bool report = SameTopLevel(m_hwnd, reinterpret_cast<HWND>(wParam));
  Default(message, wParam, 0);
  // Last: the handler may take the focus elsewhere or end the window.
  if (report) m_events.FocusChanged(gained);
  return true;
}

bool Win32PeerBase::Filter(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return FilterFocus(message, wParam);
    case WM_KEYDOWN:
      if (wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        const bool back = GetKeyState(VK_SHIFT) < 0;
        return m_events.Navigate(back ? ws::NavKey::ShiftTab : ws::NavKey::Tab);
      }
      return false;
    case WM_CHAR:
      // The Tab key is the forms layer's; no control types it.
      return wParam == L'\t';
    default:
      return false;
  }
}

LRESULT CALLBACK Win32PeerBase::PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<Win32PeerBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (peer == nullptr) return CallWindowProcW(ClassProc(hwnd), hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Gone with its parent before the peer: the peer only forgets it.
    const WNDPROC ownProc = peer->m_ownProc;
    peer->Detach();
    return CallWindowProcW(ownProc, hwnd, message, wParam, lParam);
  }
  NotePress(message);
  LRESULT result = 0;
  if (peer->Filter(message, wParam, lParam, result)) return result;
  return peer->Default(message, wParam, lParam);
}

HWND ParentHandle(ws::WSWinControl* parent) { return Win32PeerBase::HandleOf(parent); }

void PlaceAfterLabel(HWND hwnd, const std::string& name) {
  HWND parent = hwnd != nullptr ? GetParent(hwnd) : nullptr;
  if (parent == nullptr || name.empty()) return;
  for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != hwnd && IsClass(sibling, L"Static") && WindowText(sibling) == name) {
      if (GetWindow(hwnd, GW_HWNDPREV) == sibling) return;  // there already
      SetWindowPos(hwnd, sibling, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
      return;
    }
  }
}

}  // namespace backend::win32
