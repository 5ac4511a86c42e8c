// The backend's half of the test seam: real key and mouse messages, posted
// to the window the window system would deliver them to (so that a window
// disabled by a modal one never gets them), and what the controls show.
// Posting rather than SendInput keeps each test process's input its own
// when several run on one desktop.
#include "backend/win32/win32_peers.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

using backend::win32::Win32PeerBase;

HWND HandleOf(const TControl& control) {
  HWND hwnd = Win32PeerBase::HandleOf(control.Peer());
  if (hwnd == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return hwnd;
}

TControl* ControlOf(HWND hwnd) {
  for (; hwnd != nullptr; hwnd = GetParent(hwnd)) {
    if (Win32PeerBase* peer = Win32PeerBase::FromHandle(hwnd)) return &peer->Events().Control();
  }
  return nullptr;
}

// The window system gives no input to a disabled or hidden window, nor to
// anything on a disabled top-level window (one a modal window blocks).
bool Reachable(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && root != nullptr && IsWindowEnabled(root);
}

UINT VirtualKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab: return VK_TAB;
    case Key::Enter: return VK_RETURN;
    case Key::Escape: return VK_ESCAPE;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Backspace: return VK_BACK;
    case Key::Delete: return VK_DELETE;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
  }
  return 0;
}

bool Extended(UINT vk) {
  return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
         vk == VK_END || vk == VK_DELETE;
}

// The window that key presses go to: the focused one, else the active one.
HWND KeyTarget() {
  HWND target = GetFocus();
  if (target == nullptr) target = GetActiveWindow();
  if (target == nullptr) throw EInvalidOperation("no window has the focus");
  return target;
}

// Posts a press and release of vk as the keyboard driver would, with shift
// held in the thread's key state while it is handled.
void PostKey(UINT vk, bool shift) {
  HWND target = KeyTarget();
  if (!Reachable(target)) return;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM down = 1 | scan | (Extended(vk) ? (1 << 24) : 0);
  const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE saved = keys[VK_SHIFT];
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  PostMessageW(target, WM_KEYDOWN, vk, down);
  PostMessageW(target, WM_KEYUP, vk, up);
  ProcessEvents();
  GetKeyboardState(keys);
  keys[VK_SHIFT] = saved;
  SetKeyboardState(keys);
}

}  // namespace

void TypeText(TWinControl& control, std::string_view text) {
  control.SetFocus();
  ProcessEvents();
  PressKey(Key::End);
  // Characters as a keyboard layout or an input method delivers them.
  for (const wchar_t c : backend::win32::ToWide(text)) {
    HWND target = KeyTarget();
    if (!Reachable(target)) continue;
    PostMessageW(target, WM_CHAR, c, 1);
    ProcessEvents();
  }
}

void PressKey(Key key) { PostKey(VirtualKey(key), key == Key::ShiftTab); }

void Click(TControl& control) {
  HWND hwnd = HandleOf(control);
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root == nullptr || !IsWindowVisible(root)) {
    throw EInvalidOperation(std::string(control.Name()) + " is not on a shown window");
  }
  if (!IsWindowEnabled(root)) {
    ProcessEvents();
    return;  // blocked by a modal window
  }
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // The deepest enabled, visible window there gets the click; a disabled
  // control's click goes to the window under it.
  POINT inRoot = point;
  ScreenToClient(root, &inRoot);
  HWND target = ChildWindowFromPointEx(root, inRoot, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
  if (target == nullptr) target = root;
  if (GetActiveWindow() != root) SetActiveWindow(root);
  ScreenToClient(target, &point);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(target, WM_LBUTTONUP, 0, at);
  ProcessEvents();
}

TWinControl* FocusedControl() { return dynamic_cast<TWinControl*>(ControlOf(GetFocus())); }

std::string VisibleText(const TControl& control) {
  const auto* peer = dynamic_cast<const Win32PeerBase*>(control.Peer());
  if (peer == nullptr || peer->Handle() == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return peer->ShownText();
}

TForm* ActiveModalForm() {
  Win32PeerBase* peer = backend::win32::ActiveModalPeer();
  return peer != nullptr ? dynamic_cast<TForm*>(&peer->Events().Control()) : nullptr;
}

bool AcceptsInput(const TControl& control) { return Reachable(HandleOf(control)); }

void ProcessEvents() { backend::win32::DispatchPendingMessages(); }

}  // namespace forms::testing
