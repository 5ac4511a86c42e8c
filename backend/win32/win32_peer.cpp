// What every Win32 peer shares: the window's tag and subclass, geometry and
// font at the window's dpi, the focus reports and the Tab key.
#include "backend/win32/win32_peer.h"

#include <commctrl.h>

namespace backend::win32 {

namespace {

constexpr wchar_t kPeerProperty[] = L"KelvoPeer";
constexpr UINT_PTR kSubclassId = 1;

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
  SetPropW(hwnd, kPeerProperty, this);
  SetWindowSubclass(hwnd, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32PeerBase::~Win32PeerBase() {
  if (m_hwnd == nullptr) return;
  // Detached first: a dying focused window still gets a focus loss that
  // must not reach the component.
  HWND hwnd = m_hwnd;
  Detach();
  ForgetLiveRegion(hwnd);
  DestroyWindow(hwnd);
}

void Win32PeerBase::Detach() noexcept {
  if (m_hwnd == nullptr) return;
  RemoveWindowSubclass(m_hwnd, &SubclassProc, kSubclassId);
  RemovePropW(m_hwnd, kPeerProperty);
  m_hwnd = nullptr;
}

Win32PeerBase* Win32PeerBase::FromHandle(HWND hwnd) {
  return hwnd != nullptr ? static_cast<Win32PeerBase*>(GetPropW(hwnd, kPeerProperty)) : nullptr;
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
  return DefSubclassProc(m_hwnd, message, wParam, lParam);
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

LRESULT CALLBACK Win32PeerBase::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR /*id*/, DWORD_PTR data) {
  auto* peer = reinterpret_cast<Win32PeerBase*>(data);
  if (message == WM_NCDESTROY) {
    // Gone with its parent before the peer: the peer only forgets it.
    peer->Detach();
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (peer->Filter(message, wParam, lParam, result)) return result;
  return DefSubclassProc(hwnd, message, wParam, lParam);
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
