// The Win32 peers of labels, buttons, edits and radio buttons: the standard
// Static, Button and Edit classes.
#include <algorithm>
#include <optional>

#include "backend/win32/win32_peers.h"

namespace backend::win32 {

namespace {

class LabelPeer : public Win32ControlPeer<ws::WSLabel> {
 public:
  LabelPeer(ws::EventSink& events, HWND hwnd) : Win32ControlPeer(events, hwnd) {}

  void SetText(const std::string& text) override {
    m_text = text;
    Win32ControlPeer::SetText(text);
    Fit();
  }
  void SetFont(const ws::NativeFont& font) override {
    StoreFont(font);
    Fit();
  }
  void SetBounds(int left, int top, int width, int height) override {
    m_designed = RECT{left, top, left + width, top + height};
    Fit();
  }
  void SetTextLayout(bool wordWrap, bool autoSize) override;
  void ApplyDpi() override { Fit(); }

 private:
  // An auto-sized label grows to its text (the font standing in for the
  // designed one may be wider): never narrower than designed, never cut. A
  // label that is not auto-sized keeps its designed bounds.
  void Fit() {
    const int width = m_designed.right - m_designed.left;
    const int height = m_designed.bottom - m_designed.top;
    SIZE fitted{width, height};
    if (m_autoSize) {
      const SIZE text = TextExtent(m_text, Font(), Dpi(), m_wordWrap ? width : 0);
      fitted = SIZE{std::max<LONG>(width, text.cx), std::max<LONG>(height, text.cy)};
    }
    StoreBounds(m_designed.left, m_designed.top, fitted.cx, fitted.cy);
  }

  std::string m_text;
  RECT m_designed{};
  bool m_wordWrap = false;
  bool m_autoSize = true;
};

void LabelPeer::SetTextLayout(bool wordWrap, bool autoSize) {
  m_wordWrap = wordWrap;
  m_autoSize = autoSize;
  if (HWND hwnd = Handle()) {
    // SS_LEFT breaks lines at blanks; SS_LEFTNOWORDWRAP keeps one line.
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    style |= wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  Fit();
}

class ButtonPeer : public Win32WinControlPeer<ws::WSButton> {
 public:
  ButtonPeer(ws::EventSink& events, HWND hwnd) : Win32WinControlPeer(events, hwnd) {}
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
  EditPeer(ws::EventSink& events, HWND hwnd) : Win32WinControlPeer(events, hwnd) {}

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
  bool m_settingText = false;
};

void EditPeer::SetText(const std::string& text) {
  // Setting the same text again would only move the cursor.
  if (Handle() == nullptr || WindowText(Handle()) == text) return;
  m_settingText = true;
  SetWindowTextW(Handle(), ToWide(text).c_str());
  m_settingText = false;
}

bool EditPeer::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B)) {
    result = 0;
    return true;  // a one-line field would beep at them
  }
  return Win32WinControlPeer::Filter(message, wParam, lParam, result);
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
  RadioButtonPeer(ws::EventSink& events, HWND hwnd) : Win32WinControlPeer(events, hwnd) {}
  void SetChecked(bool checked) override {
    if (Handle() != nullptr) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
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

}  // namespace

std::unique_ptr<ws::WSLabel> CreateLabelPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  // SS_NOPREFIX: an ampersand in a caption is shown, not an access key.
  HWND hwnd = CreateChild(L"Static", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, ParentHandle(parent));
  return std::make_unique<LabelPeer>(events, hwnd);
}

std::unique_ptr<ws::WSButton> CreateButtonPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  HWND hwnd = CreateChild(L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0, ParentHandle(parent));
  return std::make_unique<ButtonPeer>(events, hwnd);
}

std::unique_ptr<ws::WSEdit> CreateEditPeer(ws::EventSink& events, ws::WSWinControl* parent) {
  HWND hwnd = CreateChild(L"Edit", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, ParentHandle(parent));
  return std::make_unique<EditPeer>(events, hwnd);
}

std::unique_ptr<ws::WSRadioButton> CreateRadioButtonPeer(ws::EventSink& events,
                                                         ws::WSWinControl* parent) {
  HWND hwnd = CreateChild(L"Button", BS_RADIOBUTTON | WS_TABSTOP, 0, ParentHandle(parent));
  return std::make_unique<RadioButtonPeer>(events, hwnd);
}

}  // namespace backend::win32
