// One taskbar button for the program: each tool window and message box is
// owned from its creation (the owner is already there when it is first
// shown), no owned window asks for a button of its own, and minimising a
// tool minimises the program.
#include <map>
#include <utility>

#include "app/KelvoUUnit.h"
#include "backend/win32/win32_testing.h"
#include "forms/button.h"
#include "forms/dialogs.h"
#include "thread_hook.h"
#include "window_support.h"

namespace {

using forms::testing::HandleOf;

struct FirstShowing {
  HWND owner = nullptr;
  LONG_PTR exStyle = 0;
};

// What each window of the thread looked like when it was first shown.
class ShowingRecorder {
 public:
  // Windows may give a destroyed window's handle to a new one, so entries from an earlier recorder
  // must not remain.
  ShowingRecorder() { Seen().clear(); }

  bool Hooked() const { return m_hook.Hooked(); }
  // Null when the window was not shown while a recorder was hooked. The pointer holds until the
  // next recorder empties the map.
  static const FirstShowing* Of(HWND hwnd) {
    const auto found = Seen().find(hwnd);
    return found == Seen().end() ? nullptr : &found->second;
  }

 private:
  static std::map<HWND, FirstShowing>& Seen() {
    static std::map<HWND, FirstShowing> seen;
    return seen;
  }
  static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // This hook runs before the window procedure gets the message, so the owner and style are
    // those from before the showing is handled. A zero wParam means hiding and is passed over.
    if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam != FALSE) {
      // try_emplace keeps an existing entry, so a later showing, such as after a restore, does not
      // replace the first.
      Seen().try_emplace(message->hwnd, FirstShowing{GetWindow(message->hwnd, GW_OWNER),
                                                     GetWindowLongPtrW(message->hwnd, GWL_EXSTYLE)});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  win32_test::ThreadHook m_hook{WH_CALLWNDPROC, &Record};
};

using gui::RealMessageBoxes;

class Win32OwnerTest : public gui::LauncherTest {};

TEST_F(Win32OwnerTest, EachToolIsOwnedByTheLauncherWhenFirstShownAndAsksForNoTaskbarButton) {
  HWND launcher = HandleOf(*m_launcher);
  EXPECT_EQ(GetWindow(launcher, GW_OWNER), nullptr) << "the launcher has the program's button";
  for (forms::TButton* button : {m_launcher->Button1, m_launcher->Button2, m_launcher->Button3}) {
    SCOPED_TRACE(button->Caption());
    ShowingRecorder recorder;
    ASSERT_TRUE(recorder.Hooked());
    // The body runs inside Click below. Without this flag, a tool that never opened would skip all
    // the expectations and the test would pass.
    bool shown = false;
    gui::WhenModal([&](forms::TForm& tool) {
      shown = true;
      HWND hwnd = HandleOf(tool);
      const FirstShowing* first = ShowingRecorder::Of(hwnd);
      ASSERT_NE(first, nullptr) << "no WM_SHOWWINDOW seen";
      EXPECT_EQ(first->owner, launcher);
      EXPECT_EQ(first->exStyle & WS_EX_APPWINDOW, 0);
      EXPECT_EQ(GetWindow(hwnd, GW_OWNER), launcher);
      gui::CloseFromTitleBar(tool);
    });
    forms::testing::Click(*button);
    EXPECT_TRUE(shown);
  }
}

TEST_F(Win32OwnerTest, AMessageBoxIsOwnedByTheToolItComesFromWhenFirstShown) {
  RealMessageBoxes real;
  ShowingRecorder recorder;
  HWND tool = nullptr;
  HWND box = nullptr;
  gui::WhenModal([&](forms::TForm& form) {
    tool = HandleOf(form);
    // The answer has to be arranged before ShowMessage, which returns only once the box is closed.
    // The callback takes the handle while the box is the active window.
    forms::testing::AnswerNextMessageBox(forms::testing::Key::Escape,
                                         [&](const auto&) { box = GetActiveWindow(); });
    forms::ShowMessage("Enter please nonzero value for Principal");
    gui::CloseFromTitleBar(form);
  });
  forms::testing::Click(*m_launcher->Button2);

  ASSERT_NE(box, nullptr);
  // The box is gone by now, but the record was made at its showing and needs only the handle's
  // value to be found.
  const FirstShowing* first = ShowingRecorder::Of(box);
  ASSERT_NE(first, nullptr) << "no WM_SHOWWINDOW seen for the box";
  EXPECT_EQ(first->owner, tool);
}

TEST_F(Win32OwnerTest, MinimisingAToolMinimisesTheProgramAndRestoringBringsBothBack) {
  HWND launcher = HandleOf(*m_launcher);
  gui::WhenModal([&](forms::TForm& form) {
    HWND tool = HandleOf(form);
    SendMessageW(tool, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    forms::testing::ProcessEvents();
    EXPECT_TRUE(IsIconic(launcher));
    EXPECT_FALSE(IsIconic(tool)) << "a minimised owned window is a stray title bar";
    EXPECT_FALSE(IsWindowVisible(tool));
    // The launcher is restored, not the tool: the tool was hidden along with it and must reappear
    // without a call of its own.
    ShowWindow(launcher, SW_RESTORE);
    forms::testing::ProcessEvents();
    EXPECT_FALSE(IsIconic(launcher));
    EXPECT_TRUE(IsWindowVisible(launcher));
    EXPECT_TRUE(IsWindowVisible(tool));
    EXPECT_FALSE(IsWindowEnabled(launcher)) << "the tool is still modal";
    gui::CloseFromTitleBar(form);
  });
  forms::testing::Click(*m_launcher->Button1);
  // Click returns after the modal showing has ended, so the launcher must accept input again.
  EXPECT_TRUE(IsWindowEnabled(launcher));
}

}  // namespace
