// The backend's half of the test seam for real message boxes: the next box
// is found among the thread's windows while it runs its own loop, read as
// the user sees it and answered with a key press.
#include <optional>
#include <vector>

#include "backend/win32/win32_testing.h"

namespace forms::testing {

namespace {

using backend::win32::IsClass;
using backend::win32::WindowText;

struct Answer {
  UINT key;
  std::function<void(const RecordedMessage& seen)> seen;
};

std::optional<Answer> g_answer;
UINT_PTR g_timer = 0;

// The box's statics: its text, and the icon when it shows one.
RecordedMessage Read(HWND box) {
  RecordedMessage seen{ws::MessageKind::Message, WindowText(box), {}};
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsClass(child, L"Static") || !IsWindowVisible(child)) continue;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      if (SendMessageW(child, STM_GETICON, 0, 0) != 0) seen.kind = ws::MessageKind::Error;
    } else if (const std::string text = WindowText(child); !text.empty()) {
      seen.text = text;
    }
  }
  return seen;
}

// Runs from the box's own loop (a thread timer), until the box is up.
void CALLBACK Poll(HWND /*hwnd*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  HWND box = ShownMessageBox();
  if (box == nullptr || !g_answer) return;
  KillTimer(nullptr, g_timer);
  g_timer = 0;
  const Answer answer = std::move(*g_answer);
  g_answer.reset();
  answer.seen(Read(box));
  HWND target = GetFocus();
  if (target == nullptr || GetAncestor(target, GA_ROOT) != box) target = box;
  PostMessageW(target, WM_KEYDOWN, answer.key, 1);
  PostMessageW(target, WM_KEYUP, answer.key, 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

}  // namespace

HWND ShownMessageBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        if (!IsWindowVisible(hwnd) || !IsClass(hwnd, L"#32770")) return TRUE;
        *reinterpret_cast<HWND*>(data) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void AnswerNextMessageBox(Key key, std::function<void(const RecordedMessage& seen)> seen) {
  g_answer = Answer{key == Key::Escape ? static_cast<UINT>(VK_ESCAPE) : static_cast<UINT>(VK_RETURN), std::move(seen)};
  if (g_timer == 0) g_timer = SetTimer(nullptr, 0, 5, &Poll);
}

}  // namespace forms::testing
