// The Win32 peer of TForm: a top-level window, its frame, showing centred on
// the work area, dpi changes and the nested loop of a modal showing.
#include <stdexcept>
#include <utility>
#include <vector>

#include "backend/win32/win32_centre.h"
#include "backend/win32/win32_dpi_api.h"
#include "backend/win32/win32_message_loop.h"
#include "forms/ws/backend_peers.h"
#include "forms/ws/services.h"


namespace backend::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"KelvoForm";
// Posted to a modally shown window: its onShown runs inside the loop.
constexpr UINT kShownMessage = WM_APP + 1;

std::vector<Win32PeerBase*>& ModalPeers() {
  static std::vector<Win32PeerBase*> peers;
  return peers;
}

// The class's own procedure, for what comes before the peer's subclass: a
// frame that is to scale with the dpi must say so at creation.
LRESULT CALLBACK FormClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) ScaleFrameWithDpi(hwnd);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterFormClass() {
  static bool registered = false;
  if (registered) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &FormClassProc;  // the peer's subclass does the rest
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kFormClass;
  // The program's icon is the first icon resource; a build without one
  // (a test) gets the system's. The small one is read from its own image:
  // left to RegisterClassExW, it is copied again from the resource, which
  // under Wine costs three times as much.
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (windowClass.hIcon == nullptr) {
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
  } else {
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  }
  RegisterClassExW(&windowClass);
  registered = true;
}

DWORD FrameStyle(const ws::WindowFrame& frame) {
  DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
  if (frame.systemMenu) style |= WS_SYSMENU;
  if (frame.minimize) style |= WS_MINIMIZEBOX;
  if (frame.maximize) style |= WS_MAXIMIZEBOX;
  if (frame.sizeable) style |= WS_THICKFRAME;
  return style;
}

// The system colours or the contrast theme changed: the common controls
// (the status bar) keep copies of the colours, which they take again only
// when told by their parent, and every control is painted again.
void Recolour(HWND hwnd) {
  EnumChildWindows(
      hwnd,
      [](HWND child, LPARAM) -> BOOL {
        SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
        return TRUE;
      },
      0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void DisableOthers(HWND modal, std::vector<HWND>& disabled) {
  struct Context {
    HWND modal;
    std::vector<HWND>* disabled;
  } context{modal, &disabled};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* context = reinterpret_cast<Context*>(data);
        if (hwnd != context->modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
          EnableWindow(hwnd, FALSE);
          context->disabled->push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&context));
}

class FormPeer : public Win32WinControlPeer<ws::WSForm> {
 public:
  // hwnd was made at the size for createdDpi: sized again only if Windows
  // put it where another dpi holds.
  FormPeer(ws::EventSink& events, HWND hwnd, const ws::FormState& state, UINT createdDpi)
      : Win32WinControlPeer(events, hwnd, state), m_width(state.width), m_height(state.height), m_sized(true) {
    if (Dpi() != createdDpi) ApplySize();
  }
  ~FormPeer() override {
    EndModal();
    if (Handle() != nullptr) SetLayoutDpi(Handle(), 0);
  }

  void SetBounds(int /*left*/, int /*top*/, int width, int height) override {
    m_width = width;
    m_height = height;
    m_sized = true;
    ApplySize();
  }
  void SetFont(const ws::NativeFont& /*font*/) override {}  // the children carry their own
  void ApplyDpi() override { ApplySize(); }
  void SetFrame(const ws::WindowFrame& frame) override;
  void Show(bool centre) override;
  void Hide() override {
    if (Handle() != nullptr) ShowWindow(Handle(), SW_HIDE);
  }
  void RunModal(bool centre, const std::function<void()>& onShown) override;
  void EndModal() override {
    m_endRequested = true;
    if (m_inLoop && Handle() != nullptr) PostMessageW(Handle(), WM_NULL, 0, 0);
  }

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  SIZE FrameSize(UINT dpi) const;
  void ApplySize();
  void Centre();
  void LayOutAt(UINT dpi);
  void DpiChanged(UINT dpi, const RECT& suggested);
  bool Activated(WPARAM wParam);
  bool MinimizeOwner();
  void HideOwnedWithMe(WPARAM sizeType);

  int m_width = 0;
  int m_height = 0;
  bool m_sized = false;
  bool m_applyingSize = false;
  bool m_framePending = false;
  bool m_inLoop = false;
  bool m_endRequested = false;
  const std::function<void()>* m_onShown = nullptr;
  HWND m_savedFocus = nullptr;
  std::vector<HWND> m_hiddenWithMe;
};

void FormPeer::SetFrame(const ws::WindowFrame& frame) {
  HWND hwnd = Handle();
  if (hwnd == nullptr) return;
  const LONG_PTR kept = GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(FrameStyle(frame)) | kept);
  // The frame is computed again by the move that gives the client area its
  // designed size: once the size is known, with it; until then, by the first
  // one that sets it.
  m_framePending = true;
  if (m_sized) ApplySize();
}

SIZE FormPeer::FrameSize(UINT dpi) const {
  RECT rect{0, 0, Scale(m_width, dpi), Scale(m_height, dpi)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  AdjustWindowRectForDpi(rect, style, exStyle, dpi);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The designed client size, exactly, at the window's dpi.
void FormPeer::ApplySize() {
  if (Handle() == nullptr || !m_sized) return;
  const SIZE frame = FrameSize(Dpi());
  UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (std::exchange(m_framePending, false)) flags |= SWP_FRAMECHANGED;
  m_applyingSize = true;
  SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy, flags);
  m_applyingSize = false;
}

// The whole frame centred on the work area of the monitor it is opened on,
// laid out at that monitor's dpi: first sized for it and moved onto it,
// where the invisible borders are measured, then centred.
void FormPeer::Centre() {
  HWND hwnd = Handle();
  const HMONITOR target = MonitorToCentreOn(hwnd);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(target, &monitor)) return;
  const RECT& work = monitor.rcWork;
  // Still on the monitor it was created on (the launcher at start), the
  // window has that monitor's dpi and its size there already: no second
  // move, and no shcore.dll for the monitor's dpi.
  const bool onTarget = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL) == target;
  const UINT dpi = onTarget ? WindowDpi(hwnd) : MonitorDpi(target);
  const bool rescaled = dpi != Dpi();
  LayOutAt(dpi);
  RECT window{};
  m_applyingSize = true;
  if (!onTarget || rescaled) {
    GetWindowRect(hwnd, &window);
    const SIZE size = m_sized ? FrameSize(Dpi()) : SIZE{window.right - window.left, window.bottom - window.top};
    SetWindowPos(hwnd, nullptr, work.left, work.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  GetWindowRect(hwnd, &window);
  const RECT visible = VisibleFrame(hwnd);
  const POINT centred = CentredIn(work, SIZE{visible.right - visible.left, visible.bottom - visible.top});
  const int left = centred.x - (visible.left - window.left);
  const int top = centred.y - (visible.top - window.top);
  if (left != window.left || top != window.top) {  // made centred, it is there already
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_applyingSize = false;
}

// The controls placed, sized and given their fonts for dpi, once it is not
// the one they already have.
void FormPeer::LayOutAt(UINT dpi) {
  const bool changed = dpi != Dpi();
  SetLayoutDpi(Handle(), dpi);
  if (!changed) return;
  EnumChildWindows(
      Handle(),
      [](HWND child, LPARAM) -> BOOL {
        if (Win32PeerBase* peer = FromHandle(child)) peer->ApplyDpi();
        return TRUE;
      },
      0);
}

void FormPeer::Show(bool centre) {
  HWND hwnd = Handle();
  if (hwnd == nullptr) return;
  if (std::exchange(m_framePending, false)) {  // never sized: the frame alone
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (centre) Centre();
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
}

void FormPeer::RunModal(bool centre, const std::function<void()>& onShown) {
  HWND hwnd = Handle();
  if (hwnd == nullptr) return;
  m_endRequested = false;
  m_onShown = &onShown;
  ModalPeers().push_back(this);
  Show(centre);
  std::vector<HWND> disabled;
  DisableOthers(hwnd, disabled);
  PostMessageW(hwnd, kShownMessage, 0, 0);
  m_inLoop = true;
  RunMessageLoop([this] { return m_endRequested; });
  m_inLoop = false;
  m_onShown = nullptr;
  std::erase(ModalPeers(), this);
  // Enabled again before this one hides, so that the owner is activated.
  for (HWND other : disabled) {
    if (IsWindow(other)) EnableWindow(other, TRUE);
  }
  Hide();
}

// Moved to a monitor of another dpi: the window takes the rectangle Windows
// suggests (which keeps it on that monitor) unless the move is the one
// Centre is making, and the controls follow.
void FormPeer::DpiChanged(UINT dpi, const RECT& suggested) {
  LayOutAt(dpi);
  if (m_applyingSize) return;
  m_applyingSize = true;
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  m_applyingSize = false;
}

// Activation gives the focus back to the control that had it, as dialogs
// do; without one the window itself takes it.
bool FormPeer::Activated(WPARAM wParam) {
  HWND hwnd = Handle();
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd, focus)) m_savedFocus = focus;
    return false;
  }
  if (HIWORD(wParam) != 0 || m_savedFocus == nullptr || !IsWindow(m_savedFocus) ||
      !IsChild(hwnd, m_savedFocus) || !IsWindowEnabled(m_savedFocus) || !IsWindowVisible(m_savedFocus)) {
    return false;
  }
  if (LastPressWasKey()) ShowFocusCues(hwnd);
  ::SetFocus(m_savedFocus);
  return true;
}

// An owned window minimises the program: the window that owns it goes to
// the taskbar, taking its owned windows with it, and restoring it brings
// them all back. Minimised alone, the window would be a stray title bar and
// its owner, disabled while it is open, could not be used.
bool FormPeer::MinimizeOwner() {
  // GA_ROOTOWNER follows GetParent, which gives no owner of a window
  // without WS_POPUP: the chain of owners is walked instead.
  HWND owner = GetWindow(Handle(), GW_OWNER);
  if (owner == nullptr) return false;
  while (HWND next = GetWindow(owner, GW_OWNER)) owner = next;
  ShowWindow(owner, SW_MINIMIZE);
  return true;
}

// Windows hides a window's owned windows while it is minimised and shows
// them again when it is restored. Wine leaves them on the screen, above a
// program the user has put away: there the owner does it itself.
void FormPeer::HideOwnedWithMe(WPARAM sizeType) {
  if (!RunningUnderWine()) return;
  if (sizeType == SIZE_MINIMIZED) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* self = reinterpret_cast<FormPeer*>(data);
          if (GetWindow(hwnd, GW_OWNER) == self->Handle() && IsWindowVisible(hwnd)) {
            ShowWindow(hwnd, SW_HIDE);
            self->m_hiddenWithMe.push_back(hwnd);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    return;
  }
  for (HWND owned : std::exchange(m_hiddenWithMe, {})) {
    if (IsWindow(owned)) ShowWindow(owned, SW_SHOW);
  }
}

bool FormPeer::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CLOSE:
      // The forms layer decides what closing means (hide, end the program).
      Events().CloseRequested();
      return true;
    case WM_COMMAND:
      if (Win32PeerBase* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->Notified(HIWORD(wParam));
        return true;
      }
      return false;
    case WM_SIZE:
      HideOwnedWithMe(wParam);
      // Only the user's resizing: the forms layer knows the sizes it set.
      if (!m_applyingSize && wParam != SIZE_MINIMIZED && IsWindowVisible(Handle())) {
        const UINT dpi = Dpi();
        Events().Resized(Unscale(LOWORD(lParam), dpi), Unscale(HIWORD(lParam), dpi));
      }
      return false;
    case WM_DPICHANGED:
      DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return true;
    case WM_ACTIVATE:
      return Activated(wParam);
    case WM_SYSCOMMAND:
      return (wParam & 0xFFF0) == SC_MINIMIZE && MinimizeOwner();
    case WM_CTLCOLORSTATIC:
      result = TextOnFace(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      Recolour(Handle());
      return false;
    case WM_SETTINGCHANGE:
      // Regional settings changed: later readings use the new separator.
      if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
        ws::LocaleSettingsChanged();
      }
      if (wParam == SPI_SETHIGHCONTRAST) Recolour(Handle());
      return false;
    case kShownMessage:
      if (const auto* onShown = std::exchange(m_onShown, nullptr)) (*onShown)();
      return true;
    default:
      return Win32WinControlPeer::Filter(message, wParam, lParam, result);
  }
}

}  // namespace

Win32PeerBase* ActiveModalPeer() { return ModalPeers().empty() ? nullptr : ModalPeers().back(); }

}  // namespace backend::win32

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::win32;

// Owned windows get no taskbar button or Alt+Tab entry of their own: the
// owner is given here, at creation, and never changed (Windows does not
// take a button back from a window once shown).
// The window is made with its frame, caption and the whole size that gives
// the designed client area at the dpi it is expected on (its owner's, else
// the system's), hidden, and where it will be shown if it is to be shown
// centred: Show places it, if it is not in place, and shows it.
std::unique_ptr<WSForm> CreateFormPeer(EventSink& events, WSWinControl* owner,
                                       const FormState& state) {
  RegisterFormClass();
  HWND ownerHandle = ParentHandle(owner);
  const UINT dpi = ownerHandle != nullptr ? DpiOf(ownerHandle) : SystemDpi();
  DWORD style = FrameStyle(state.frame);
  if (!state.enabled) style |= WS_DISABLED;
  RECT frame{0, 0, Scale(state.width, dpi), Scale(state.height, dpi)};
  AdjustWindowRectForDpi(frame, style, 0, dpi);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  const POINT origin = state.centred ? CentredOrigin(ownerHandle, size) : POINT{CW_USEDEFAULT, CW_USEDEFAULT};
  HWND hwnd = CreateWindowExW(0, kFormClass, ToWide(state.text).c_str(), style, origin.x, origin.y, size.cx,
                              size.cy, ownerHandle, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) throw std::runtime_error("Cannot create a window");
  return std::make_unique<FormPeer>(events, hwnd, state, dpi);
}

}  // namespace forms::ws
