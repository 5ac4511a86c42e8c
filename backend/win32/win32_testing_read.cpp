// The backend's half of the test seam: what the controls show, where they
// are on the screen (in 96-dpi units) and what screen readers get from them.
#include "backend/win32/win32_testing.h"

#include <oleacc.h>

#include <optional>

#include "backend/win32/win32_message_loop.h"
#include "forms/form.h"

namespace forms::testing {

namespace {

using backend::win32::DpiOf;
using backend::win32::Unscale;
using backend::win32::Win32PeerBase;

// The name Microsoft Active Accessibility gives the window's client, which
// is what screen readers and UI Automation's proxies announce.
std::string MsaaName(HWND hwnd) {
  // Runs once, on the thread that first asks for a name. The result is dropped because a refusal
  // over a different apartment model means COM is already up on this thread.
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<void>(com);
  // Spelt out: mingw's IID_IAccessible is a DLL's data reached without its
  // import, which reads as garbage.
  static const IID kAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  // CHILDID_SELF asks for the window's own name rather than that of an element inside it.
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string result;
  // A control without a name can succeed with a null string, so both are tested. The BSTR belongs
  // to the caller and is freed here.
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    result = backend::win32::FromWide(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
  }
  accessible->Release();
  return result;
}

}  // namespace

HWND HandleOf(const TControl& control) {
  HWND hwnd = Win32PeerBase::HandleOf(control.Peer());
  if (hwnd == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return hwnd;
}

// Starts at hwnd itself and climbs, so an inner window without a peer resolves to the control
// around it. A null hwnd gives null.
TControl* ControlOf(HWND hwnd) {
  for (; hwnd != nullptr; hwnd = GetParent(hwnd)) {
    if (Win32PeerBase* peer = Win32PeerBase::FromHandle(hwnd)) return forms::ControlOf(peer->Events());
  }
  return nullptr;
}

// Width and height are converted as sizes, not as the difference of converted edges. At 144 dpi,
// edges 2 and 4 give a width of 1, while the rounded edges 1 and 3 would give 2.
Rect Unscaled(const RECT& rect, HWND hwnd) {
  const UINT dpi = DpiOf(hwnd);
  return {Unscale(rect.left, dpi), Unscale(rect.top, dpi), Unscale(rect.right - rect.left, dpi),
          Unscale(rect.bottom - rect.top, dpi)};
}

// GetFocus sees only the calling thread's windows; without a focus, null passes through both
// calls.
TWinControl* FocusedControl() { return dynamic_cast<TWinControl*>(ControlOf(GetFocus())); }

bool FrameIsTabStop(const TForm& /*form*/) { return false; }

TForm* ActiveModalForm() {
  Win32PeerBase* peer = backend::win32::ActiveModalPeer();
  return peer != nullptr ? dynamic_cast<TForm*>(forms::ControlOf(peer->Events())) : nullptr;
}

// Asks the peer to read its native control back; a status bar with panels A and B gives "A|B".
std::string VisibleText(const TControl& control) {
  const auto* peer = dynamic_cast<const Win32PeerBase*>(control.Peer());
  if (peer == nullptr || peer->Handle() == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return peer->ShownText();
}

// An indeterminate box counts as not checked.
bool ShownChecked(const TControl& control) {
  return SendMessageW(HandleOf(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string AccessibleName(const TControl& control) { return MsaaName(HandleOf(control)); }

bool AcceptsInput(const TControl& control) { return backend::win32::TakesInput(HandleOf(control)); }

// An empty clipboard and one that cannot be opened both read as "".
std::string ClipboardText() {
  return backend::win32::FromWide(backend::win32::ReadClipboardText(nullptr).value_or(std::wstring()));
}

bool ClipboardMarkedPrivate() {
  if (!OpenClipboard(nullptr)) throw EInvalidOperation("the clipboard is in use");
  // Must run while the clipboard is open. The handle stays the clipboard's, so it is unlocked but
  // not freed.
  const auto dword = [](const wchar_t* name) -> std::optional<DWORD> {
    HANDLE data = GetClipboardData(RegisterClipboardFormatW(name));
    const auto* value = data != nullptr ? static_cast<const DWORD*>(GlobalLock(data)) : nullptr;
    if (value == nullptr) return std::nullopt;
    const DWORD read = *value;
    GlobalUnlock(data);
    return read;
  };
  // Mirrors what MarkPrivate writes: the first format counts by presence, the others must hold 0.
  // A missing one yields nullopt, which never equals 0.
  const bool marked = IsClipboardFormatAvailable(RegisterClipboardFormatW(
                          L"ExcludeClipboardContentFromMonitorProcessing")) != FALSE &&
                      dword(L"CanIncludeInClipboardHistory") == DWORD{0} &&
                      dword(L"CanUploadToCloudClipboard") == DWORD{0};
  CloseClipboard();
  return marked;
}

Rect NativeBounds(const TControl& control) {
  HWND hwnd = HandleOf(control);
  RECT rect{};
  // GetParent also answers the owner of a popup, so the WS_CHILD bit decides whether the bounds
  // are relative to a parent.
  if (GetParent(hwnd) == nullptr || (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0) {
    GetClientRect(hwnd, &rect);  // a window: its client area on the screen
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  } else {
    GetWindowRect(hwnd, &rect);
    // Two points are the rectangle's corners: with the parent's client origin at (100, 200), a
    // corner at (130, 230) becomes (30, 30).
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  }
  return Unscaled(rect, hwnd);
}

// The outer rectangle on the screen, title bar and borders included, where NativeBounds gives a
// form's client area.
Rect FrameBounds(const TForm& form) {
  HWND hwnd = HandleOf(form);
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return Unscaled(rect, hwnd);
}

ws::WindowFrame NativeFrame(const TForm& form) {
  // The minimize and maximize bits mean WS_GROUP and WS_TABSTOP on a child window, so this reading
  // holds for top-level windows only.
  const LONG_PTR style = GetWindowLongPtrW(HandleOf(form), GWL_STYLE);
  ws::WindowFrame frame;
  frame.sizeable = (style & WS_THICKFRAME) != 0;
  frame.systemMenu = (style & WS_SYSMENU) != 0;
  frame.minimize = (style & WS_MINIMIZEBOX) != 0;
  frame.maximize = (style & WS_MAXIMIZEBOX) != 0;
  return frame;
}

// Windows lists a program by its windows' captions and its version
// resource, and groups its windows by the program's file.
std::string ListedTitle() { return ""; }

std::string ProgramId() { return ""; }

Rect WorkArea() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) throw EInvalidOperation("no work area");
  // SPI_GETWORKAREA describes the primary monitor and no window is involved, so the system's dpi
  // takes the place of DpiOf.
  const UINT dpi = GetDpiForSystem();
  return {Unscale(area.left, dpi), Unscale(area.top, dpi), Unscale(area.right - area.left, dpi),
          Unscale(area.bottom - area.top, dpi)};
}

}  // namespace forms::testing
