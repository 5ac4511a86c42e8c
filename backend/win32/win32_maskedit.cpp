// The Win32 peer of TMaskEdit. The Edit only displays: every key, paste and
// mouse selection goes to the component, whose state comes back through
// ShowState. The Edit's own editing paths (typing, undo, its context menu,
// WM_SETTEXT and the clipboard messages from outside, the input method) are
// closed or routed so that nothing bypasses the mask.
#include "backend/win32/win32_peer.h"

#include <optional>

#include "forms/ws/backend_peers.h"

#include <imm.h>
#include <windowsx.h>

namespace backend::win32 {

namespace {

using ws::MaskKey;

// Posted to the field: its exit check is due.
constexpr UINT kExitCheckMessage = WM_APP + 2;

enum MenuCommand : UINT { kCut = 1, kCopy, kPaste, kDelete, kSelectAll };

bool Down(int key) { return GetKeyState(key) < 0; }

std::optional<MaskKey> MoveKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return MaskKey::Left;
    case VK_RIGHT: return MaskKey::Right;
    case VK_HOME: return MaskKey::Home;
    case VK_END: return MaskKey::End;
    default: return std::nullopt;
  }
}

// While a field's exit check is pending, the click that took the focus from
// it must not land: mouse button releases for any other window of the
// thread are dropped, in every message loop (a thread hook sees them all).
HWND g_exitCheckField = nullptr;
HHOOK g_releaseHook = nullptr;

LRESULT CALLBACK DropReleases(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && g_exitCheckField != nullptr &&
      message->hwnd != g_exitCheckField &&
      (message->message == WM_LBUTTONUP || message->message == WM_LBUTTONDBLCLK)) {
    message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void HoldReleases(HWND field) {
  g_exitCheckField = field;
  if (g_releaseHook == nullptr) {
    g_releaseHook = SetWindowsHookExW(WH_GETMESSAGE, &DropReleases, nullptr, GetCurrentThreadId());
  }
}

void LetReleasesThrough(HWND field) {
  if (g_exitCheckField != field) return;
  g_exitCheckField = nullptr;
  if (g_releaseHook != nullptr) UnhookWindowsHookEx(g_releaseHook);
  g_releaseHook = nullptr;
}

class MaskEditPeer : public Win32WinControlPeer<ws::WSMaskEdit> {
 public:
  MaskEditPeer(ws::EventSink& events, HWND hwnd, const ws::MaskEditState& state)
      : Win32WinControlPeer(events, hwnd, state), m_mask(state.events), m_private(state.privateCopy) {
    // Digits come as characters: no input method composes past the mask.
    ImmAssociateContext(hwnd, nullptr);
    ShowState(state.view);
  }
  ~MaskEditPeer() override { LetReleasesThrough(Handle()); }

  void SetText(const std::string& /*text*/) override {}
  void SetMaxLength(int /*maxLength*/) override {}
  void SetAccessibleName(const std::string& name) override { PlaceAfterLabel(Handle(), name); }
  void SetMaskEvents(ws::MaskEditEvents* events) override { m_mask = events; }
  void SetPrivateCopy(bool privateCopy) override { m_private = privateCopy; }
  void ShowState(const ws::MaskEditView& view) override;
  void Beep() override { MessageBeep(MB_OK); }
  void PostExitCheck() override;

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  bool KeyDown(WPARAM key);
  bool Char(wchar_t c);
  void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
  void ReportSelection();
  void RunExitCheck();
  void ContextMenu(LPARAM lParam);
  void Copy();
  void Cut();
  void PutOnClipboard(const std::string& text);
  void Paste();
  void Key(MaskKey key, bool shift = false) {
    if (m_mask != nullptr) m_mask->KeyPressed(key, shift);
  }

  ws::MaskEditEvents* m_mask = nullptr;
  bool m_private = false;
  bool m_showing = false;
  bool m_checkPending = false;
  std::size_t m_dragAnchor = 0;
  wchar_t m_highSurrogate = 0;
};

void MaskEditPeer::ShowState(const ws::MaskEditView& view) {
  HWND hwnd = Handle();
  if (hwnd == nullptr) return;
  m_showing = true;
  const std::wstring shown = ToWide(view.shown);
  if (WindowText(hwnd) != view.shown) SetWindowTextW(hwnd, shown.c_str());
  // EM_SETSEL leaves the caret at its second position: the cursor.
  SendMessageW(hwnd, EM_SETSEL, WideIndex(shown, view.anchor), static_cast<LPARAM>(WideIndex(shown, view.cursor)));
  SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
  m_showing = false;
}

// Posted, so it runs once the focus change that asked for it is over; a
// press on a button moves the focus and its release would click it, and
// with both already queued (a quick tap) the release would come first.
void MaskEditPeer::PostExitCheck() {
  if (m_checkPending || Handle() == nullptr) return;
  m_checkPending = true;
  HoldReleases(Handle());
  PostMessageW(Handle(), kExitCheckMessage, 0, 0);
}

void MaskEditPeer::RunExitCheck() {
  HWND hwnd = Handle();
  m_checkPending = false;
  LetReleasesThrough(hwnd);
  if (m_mask != nullptr) m_mask->ExitCheckDue();
  // A button still held from that click lets go without clicking.
  HWND captured = GetCapture();
  if (captured != nullptr && captured != hwnd && IsWindow(hwnd) && IsChild(GetParent(hwnd), captured)) {
    ReleaseCapture();
  }
}

bool MaskEditPeer::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case kExitCheckMessage: RunExitCheck(); return true;
    case WM_DESTROY: LetReleasesThrough(Handle()); return false;
    case WM_KEYDOWN: return KeyDown(wParam) || Win32WinControlPeer::Filter(message, wParam, lParam, result);
    case WM_CHAR: return Char(static_cast<wchar_t>(wParam));
    case WM_PASTE: Paste(); return true;
    case WM_COPY: Copy(); return true;
    case WM_CUT: Cut(); return true;
    case WM_CLEAR: Key(MaskKey::Delete); return true;
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_IME_CHAR:
      return true;
    case WM_SETTEXT:
      // Only ShowState sets the shown text; others are told it failed.
      return !m_showing;
    case WM_CONTEXTMENU: ContextMenu(lParam); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      Mouse(message, wParam, lParam);
      return true;
    default:
      return Win32WinControlPeer::Filter(message, wParam, lParam, result);
  }
}

bool MaskEditPeer::KeyDown(WPARAM key) {
  if (m_mask == nullptr) return true;
  const bool shift = Down(VK_SHIFT);
  const bool control = Down(VK_CONTROL);
  if (const auto move = MoveKey(key)) {
    Key(*move, shift);
  } else if (key == VK_BACK) {
    Key(MaskKey::Backspace);
  } else if (key == VK_DELETE) {
    shift ? Cut() : Key(MaskKey::Delete);
  } else if (key == VK_INSERT) {
    if (control) Copy();
    if (shift) Paste();
  } else if (key == VK_ESCAPE) {
    Key(MaskKey::Escape);
  } else if (key == VK_RETURN) {
    Key(MaskKey::Enter);
  } else if (control && (key == 'A' || key == 'C' || key == 'V' || key == 'X')) {
    if (key == 'A') Key(MaskKey::SelectAll);
    if (key == 'C') Copy();
    if (key == 'V') Paste();
    if (key == 'X') Cut();
  } else {
    // Up and Down would move the Edit's cursor behind the model's back.
    return key == VK_UP || key == VK_DOWN;
  }
  return true;
}

// Printable characters are typed into the mask; control characters (Enter,
// Escape, Backspace, the Ctrl+letter ones) were keys, handled at WM_KEYDOWN.
bool MaskEditPeer::Char(wchar_t c) {
  if (c >= 0xD800 && c <= 0xDBFF) {
    m_highSurrogate = c;
    return true;
  }
  std::wstring typed;
  if (c >= 0xDC00 && c <= 0xDFFF) {
    if (m_highSurrogate != 0) typed = {m_highSurrogate, c};
  } else if (c >= 0x20 && c != 0x7F) {
    typed = std::wstring(1, c);
  }
  m_highSurrogate = 0;
  if (!typed.empty() && m_mask != nullptr) m_mask->Typed(FromWide(typed));
  return true;
}

// The Edit moves its caret and selection as usual; the model then follows.
void MaskEditPeer::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool dragging = message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0 && GetCapture() == Handle();
  Default(message, wParam, lParam);
  if (Handle() == nullptr || (message == WM_MOUSEMOVE && !dragging)) return;
  if (message == WM_LBUTTONDOWN && (wParam & MK_SHIFT) == 0) {
    DWORD start = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    m_dragAnchor = start;
  }
  ReportSelection();
}

void MaskEditPeer::ReportSelection() {
  if (m_showing || m_mask == nullptr) return;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The end that is not where the drag began is the cursor.
  const std::size_t anchor = start == m_dragAnchor ? start : end;
  const std::size_t cursor = start == m_dragAnchor ? end : start;
  const std::wstring text = ToWide(WindowText(Handle()));
  m_mask->SelectionMoved(CodePointIndex(text, anchor), CodePointIndex(text, cursor));
}

// The usual edit menu, every entry going through the mask.
void MaskEditPeer::ContextMenu(LPARAM lParam) {
  if (m_mask == nullptr) return;
  const bool selected = !m_mask->SelectedText().empty();
  const bool pastable = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), kCut, L"Cu&t");
  AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), kCopy, L"&Copy");
  AppendMenuW(menu, MF_STRING | (pastable ? 0 : MF_GRAYED), kPaste, L"&Paste");
  AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), kDelete, L"&Delete");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kSelectAll, L"Select &All");
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (at.x == -1 && at.y == -1) {  // from the keyboard: at the field
    at = POINT{0, 0};
    ClientToScreen(Handle(), &at);
  }
  const auto command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr));
  DestroyMenu(menu);
  switch (command) {
    case kCut: Cut(); break;
    case kCopy: Copy(); break;
    case kPaste: Paste(); break;
    case kDelete: Key(MaskKey::Delete); break;
    case kSelectAll: Key(MaskKey::SelectAll); break;
    default: break;
  }
}

void MaskEditPeer::Copy() {
  if (m_mask != nullptr) PutOnClipboard(m_mask->SelectedText());
}

void MaskEditPeer::Cut() {
  if (m_mask != nullptr) PutOnClipboard(m_mask->Cut());
}

void MaskEditPeer::PutOnClipboard(const std::string& text) {
  // A private field's copy is kept out of the clipboard history and cloud sync.
  if (!text.empty()) {
    WriteClipboardText(Handle(), ToWide(text),
                       m_private ? ClipboardUse::Private : ClipboardUse::Plain);
  }
}

void MaskEditPeer::Paste() {
  if (m_mask == nullptr) return;
  if (const auto text = ReadClipboardText(Handle())) m_mask->Pasted(FromWide(*text));
}

}  // namespace

}  // namespace backend::win32

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::win32;

std::unique_ptr<WSMaskEdit> CreateMaskEditPeer(EventSink& events, WSWinControl* parent,
                                               const MaskEditState& state) {
  HWND hwnd = CreateChild(L"Edit", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, ParentHandle(parent), state);
  PlaceAfterLabel(hwnd, state.accessibleName);
  return std::make_unique<MaskEditPeer>(events, hwnd, state);
}

}  // namespace forms::ws
