// The backend's half of the test seam: real key and mouse messages, posted
// to the window the window system would deliver them to (so that a window
// disabled by a modal one never gets them), and the posted work of a test.
// Posting rather than SendInput keeps each test process's input its own
// when several run on one desktop. What the controls show is read in
// win32_testing_read.cpp.
#include "backend/win32/win32_testing.h"

#include <memory>

#include "backend/win32/win32_message_loop.h"
#include "forms/application.h"
#include "forms/form.h"

namespace forms::testing {

namespace {

using backend::win32::TakesInput;
using backend::win32::ToWide;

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

// Holds a modifier down in the thread's key state while a key is handled.
class HeldKey {
 public:
  HeldKey(int vk, bool held) : m_vk(vk) {
    GetKeyboardState(m_keys);
    m_saved = m_keys[vk];
    m_keys[vk] = held ? 0x80 : 0;
    SetKeyboardState(m_keys);
  }
  ~HeldKey() {
    GetKeyboardState(m_keys);
    m_keys[m_vk] = m_saved;
    SetKeyboardState(m_keys);
  }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  int m_vk;
  BYTE m_keys[256] = {};
  BYTE m_saved = 0;
};

// Posts a press and release of vk as the keyboard driver would.
void PostKey(UINT vk, bool shift, bool control) {
  HWND target = KeyTarget();
  if (!TakesInput(target)) return;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM down = 1 | scan | (Extended(vk) ? (1 << 24) : 0);
  const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
  const HeldKey shiftKey(VK_SHIFT, shift);
  const HeldKey controlKey(VK_CONTROL, control);
  PostMessageW(target, WM_KEYDOWN, vk, down);
  PostMessageW(target, WM_KEYUP, vk, up);
  ProcessEvents();
}

// Posted work runs in whichever loop dispatches next: a message-only window
// of the thread takes it.
constexpr UINT kRunMessage = WM_APP + 10;

HWND PostWindow() {
  static HWND window = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != kRunMessage) return DefWindowProcW(hwnd, message, wParam, lParam);
      const std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(lParam));
      Dispatch(*fn);
      return 0;
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KelvoTestPost";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"KelvoTestPost", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return window;
}

}  // namespace

// Characters as a keyboard layout or an input method delivers them.
void TypeKeys(std::string_view text) {
  for (const wchar_t c : ToWide(text)) {
    HWND target = KeyTarget();
    if (!TakesInput(target)) continue;
    PostMessageW(target, WM_CHAR, c, 1);
    ProcessEvents();
  }
}

void PressKey(Key key) { PostKey(VirtualKey(key), key == Key::ShiftTab, false); }

void Paste(std::string_view text) {
  if (!backend::win32::WriteClipboardText(nullptr, ToWide(text))) {
    throw EInvalidOperation("the clipboard is in use");
  }
  PostKey('V', false, true);
}

void PressShortcut(Shortcut shortcut) {
  const UINT letter = shortcut == Shortcut::SelectAll ? 'A' : shortcut == Shortcut::Copy ? 'C' : 'X';
  PostKey(letter, false, true);
}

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

// What the close button of the title bar sends.
void RequestClose(TForm& form) {
  HWND hwnd = HandleOf(form);
  if (IsWindowEnabled(hwnd)) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  ProcessEvents();
}

void Post(std::function<void()> fn) {
  auto* posted = new std::function<void()>(std::move(fn));
  if (!PostMessageW(PostWindow(), kRunMessage, 0, reinterpret_cast<LPARAM>(posted))) {
    delete posted;
    throw EInvalidOperation("cannot post to the event loop");
  }
}

void ProcessEvents() { backend::win32::DispatchPendingMessages(); }

}  // namespace forms::testing
