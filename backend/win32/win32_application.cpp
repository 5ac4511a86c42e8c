// The Win32 application: dpi awareness, the common controls, the message
// loop, the title, the user's decimal separator and the message boxes;
// registers the backend's peer factories.
#include "backend/win32/win32_dpi_api.h"
#include "backend/win32/win32_message_loop.h"
#include "forms/ws/application.h"
#include "forms/ws/maskedit.h"
#include "forms/ws/backend_peers.h"

#include <commctrl.h>

namespace backend::win32 {

namespace {

class Win32Application : public ws::WSApplication {
 public:
  Win32Application();

  // Windows lists a running program by its windows' captions and its
  // version resource: the seam's SetTitle, which does nothing, is kept.
  std::string LocaleDecimalSeparator() const override;
  void RunMainLoop() override {
    RunMessageLoop([] { return false; });
  }
  void QuitMainLoop() override { PostQuitMessage(0); }
  void ShowMessageBox(ws::WSForm* owner, ws::MessageKind kind, const std::string& caption,
                      const std::string& text) override;
};

Win32Application::Win32Application() {
  // The manifest declares the same; a program without one (a test) gets it
  // here.
  RequestPerMonitorDpi();
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  ws::RegisterPeers(ws::BackendPeers());
}

std::string Win32Application::LocaleDecimalSeparator() const {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return length > 1 ? FromWide(std::wstring_view(separator, static_cast<std::size_t>(length - 1))) : ".";
}

// Windows draws a message box's text on the page colour; Wine draws it on
// the button face in the page's text colour, which disappears under a
// contrast theme whose buttons are the reverse of its page. Under Wine the
// boxes the program shows take the face's text colour, as its windows do.
WNDPROC g_dialogProc = nullptr;

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC) return TextOnFace(reinterpret_cast<HDC>(wParam));
  return CallWindowProcW(g_dialogProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK TextOnFaceInBoxes(int code, WPARAM wParam, LPARAM lParam) {
  const auto hwnd = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && IsClass(hwnd, L"#32770")) {
    g_dialogProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc)));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Owned, the box has no taskbar button of its own and its owner waits for
// it; with no window of ours to own it, every window of the program waits.
void Win32Application::ShowMessageBox(ws::WSForm* ownerForm, ws::MessageKind kind,
                                      const std::string& caption, const std::string& text) {
  HWND owner = Win32PeerBase::HandleOf(ownerForm);
  UINT style = MB_OK | MB_SETFOREGROUND | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL);
  if (kind == ws::MessageKind::Error) style |= MB_ICONERROR;
  HHOOK hook = RunningUnderWine() ? SetWindowsHookExW(WH_CBT, &TextOnFaceInBoxes, nullptr, GetCurrentThreadId())
                                   : nullptr;
  MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), style);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
}

}  // namespace

bool RunMessageLoop(const std::function<bool()>& done) {
  MSG message{};
  while (!done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (got == -1) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void DispatchPendingMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace backend::win32

namespace forms::ws {

std::unique_ptr<WSApplication> CreateApplicationPeer(std::string_view /*programId*/) {
  return std::make_unique<backend::win32::Win32Application>();
}

}  // namespace forms::ws
