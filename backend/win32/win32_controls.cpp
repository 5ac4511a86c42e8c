// The Win32 peers of labels, buttons, edits and radio buttons: the standard
// Static, Button and Edit classes.
#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>

#include "backend/win32/win32_peer.h"
#include "forms/ws/backend_peers.h"
#include "forms/ws/services.h"

namespace backend::win32 {

namespace {

// SS_LEFT breaks lines at blanks; SS_LEFTNOWORDWRAP keeps one line.
DWORD WrapStyle(bool wordWrap) { return wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP; }

// A label shows its text within the bounds the forms layer gives it: its
// size, auto or fixed, is decided there from the window's MeasureText.
class LabelPeer : public Win32ControlPeer<ws::WSLabel> {
 public:
  using Win32ControlPeer::Win32ControlPeer;

  void SetWordWrap(bool wordWrap) override;
  // The text takes another size in the font for the new dpi.
  void ApplyDpi() override {
    Place();
    Events().ScaleChanged();
  }
};

void LabelPeer::SetWordWrap(bool wordWrap) {
  if (HWND hwnd = Handle()) {
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    style |= WrapStyle(wordWrap);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

class ButtonPeer : public Win32WinControlPeer<ws::WSButton> {
 public:
  using Win32WinControlPeer::Win32WinControlPeer;
  void Notified(UINT code) override {
    if (code == BN_CLICKED) Events().Clicked();
  }

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

bool ButtonPeer::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    // The focused button is the default one, as in dialogs: it shows the
    // thicker border that says Enter presses it.
    case WM_SETFOCUS:
      SendMessageW(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      break;
    case WM_KILLFOCUS:
      SendMessageW(Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        result = 0;
        if (IsWindowEnabled(Handle())) Events().Clicked();
        return true;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r') return true;
      break;
    default:
      break;
  }
  return Win32WinControlPeer::Filter(message, wParam, lParam, result);
}

class EditPeer : public Win32WinControlPeer<ws::WSEdit> {
 public:
  using Win32WinControlPeer::Win32WinControlPeer;

  void SetText(const std::string& text) override;
  void SetMaxLength(int maxLength) override {
    // 0 asks the Edit for its own (largest) limit.
    if (Handle() != nullptr) SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength > 0 ? maxLength : 0, 0);
  }
  void SetAccessibleName(const std::string& name) override { PlaceAfterLabel(Handle(), name); }
  // EN_CHANGE comes for every change; only the user's are reported.
  void Notified(UINT code) override {
    if (code == EN_CHANGE && !m_settingText) Events().TextEdited(WindowText(Handle()));
  }

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Paste();
  void DeletePreviousWord();

  bool m_settingText = false;
};

void EditPeer::SetText(const std::string& text) {
  // Setting the same text again would only move the cursor.
  if (Handle() == nullptr || WindowText(Handle()) == text) return;
  m_settingText = true;
  SetWindowTextW(Handle(), ToWide(text).c_str());
  m_settingText = false;
  // A field the user can reach reports its new value itself; one that
  // cannot take the focus (a result shown disabled or read-only) would be
  // passed over by screen readers.
  const bool readOnly = (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
  if (IsWindowVisible(Handle()) && (readOnly || !IsWindowEnabled(Handle()))) AnnounceLiveChange(Handle());
}

bool EditPeer::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B)) {
    result = 0;
    return true;  // a one-line field would beep at them
  }
  if (message == WM_PASTE) {
    Paste();
    return true;
  }
  if (message == WM_CHAR && wParam == 0x01) {
    // Ctrl+A selects all, as in modern fields (older Edits beep).
    result = 0;
    SendMessageW(Handle(), EM_SETSEL, 0, -1);
    return true;
  }
  if (message == WM_CHAR && wParam == 0x7F) {
    // Ctrl+Backspace: the classic Edit would type a box character.
    result = 0;
    DeletePreviousWord();
    return true;
  }
  return Win32WinControlPeer::Filter(message, wParam, lParam, result);
}

void EditPeer::Paste() {
  if (const auto text = ReadClipboardText(Handle())) {
    const std::wstring line = ToWide(ws::OneLinePaste(FromWide(*text)));
    SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

// As modern fields do: the selection if there is one, else back over the
// blanks before the cursor and the word before them. Goes through
// EM_REPLACESEL, so it can be undone and is reported as the user's edit.
void EditPeer::DeletePreviousWord() {
  HWND hwnd = Handle();
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == end) {
    const std::wstring text = ToWide(WindowText(hwnd));
    start = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    while (start > 0 && std::iswspace(static_cast<wint_t>(text[start - 1]))) --start;
    while (start > 0 && !std::iswspace(static_cast<wint_t>(text[start - 1]))) --start;
    if (start == end) return;
    SendMessageW(hwnd, EM_SETSEL, start, static_cast<LPARAM>(end));
  }
  SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

std::optional<ws::NavKey> ArrowKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return ws::NavKey::Left;
    case VK_RIGHT: return ws::NavKey::Right;
    case VK_UP: return ws::NavKey::Up;
    case VK_DOWN: return ws::NavKey::Down;
    default: return std::nullopt;
  }
}

// A radio button that only reports: the forms layer checks, unchecks and
// moves between the buttons of a group (BS_RADIOBUTTON never checks itself).
class RadioButtonPeer : public Win32WinControlPeer<ws::WSRadioButton> {
 public:
  using Win32WinControlPeer::Win32WinControlPeer;
  void SetChecked(bool checked) override {
    HWND hwnd = Handle();
    if (hwnd == nullptr) return;
    SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // The check is redrawn alone, over the focus rectangle of a button the
    // arrow keys have just moved to: drawn whole again, the button shows both.
    if (GetFocus() == hwnd) InvalidateRect(hwnd, nullptr, TRUE);
  }
  void Notified(UINT code) override {
    // An unchecked radio button that takes the focus says it was clicked;
    // the forms layer moves the focus and the check itself.
    if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && !m_takingFocus) Events().CheckedByUser();
  }

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_SETFOCUS) {
      m_takingFocus = true;
      Win32WinControlPeer::Filter(message, wParam, lParam, result);
      m_takingFocus = false;
      return true;
    }
    if (message == WM_KEYDOWN) {
      const auto key = ArrowKey(wParam);
      if (key && Events().Navigate(*key)) return true;
    }
    return Win32WinControlPeer::Filter(message, wParam, lParam, result);
  }

 private:
  bool m_takingFocus = false;
};

// What a radio button of a group adds after its name: MSAA has no place in
// a set, and the buttons no group box, so its description says both
// ("Instalment Period, 1 of 10").
std::string GroupDescription(const ws::RadioButtonState& state) {
  if (state.groupSize < 2) return {};
  std::string place = std::to_string(state.groupIndex + 1) + " of " + std::to_string(state.groupSize);
  return state.groupName.empty() ? place : state.groupName + ", " + place;
}

}  // namespace

}  // namespace backend::win32

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::win32;

std::unique_ptr<WSLabel> CreateLabelPeer(EventSink& events, WSWinControl* parent,
                                         const LabelState& state) {
  // SS_NOPREFIX: an ampersand in a caption is shown, not an access key.
  HWND hwnd = CreateChild(L"Static", WrapStyle(state.wordWrap) | SS_NOPREFIX, 0, ParentHandle(parent), state);
  return std::make_unique<LabelPeer>(events, hwnd, state);
}

std::unique_ptr<WSButton> CreateButtonPeer(EventSink& events, WSWinControl* parent,
                                           const ControlState& state) {
  HWND hwnd = CreateChild(L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0, ParentHandle(parent), state);
  return std::make_unique<ButtonPeer>(events, hwnd, state);
}

std::unique_ptr<WSEdit> CreateEditPeer(EventSink& events, WSWinControl* parent,
                                       const EditState& state) {
  HWND hwnd = CreateChild(L"Edit", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, ParentHandle(parent), state);
  auto peer = std::make_unique<EditPeer>(events, hwnd, state);
  peer->SetMaxLength(state.maxLength);
  PlaceAfterLabel(hwnd, state.accessibleName);
  Describe(hwnd, state.accessibleDescription);
  return peer;
}

std::unique_ptr<WSRadioButton> CreateRadioButtonPeer(EventSink& events, WSWinControl* parent,
                                                     const RadioButtonState& state) {
  HWND hwnd = CreateChild(L"Button", BS_RADIOBUTTON | WS_TABSTOP, 0, ParentHandle(parent), state);
  auto peer = std::make_unique<RadioButtonPeer>(events, hwnd, state);
  if (state.checked) peer->SetChecked(true);
  Describe(hwnd, GroupDescription(state));
  return peer;
}

}  // namespace forms::ws
