/*
 * Describes the windows of another running process as lines of JSON. DescribeProcess collects the
 * top-level windows of the process and asks their GUI thread for its focus and active window; each
 * window then gives one line, followed by a line for each of its descendants, and a focus line
 * ends the text. Whatever the other program must answer itself is asked here through messages with
 * a time limit, so a hung program yields empty or zero values instead of blocking the reader.
 * ProcessOfCaption finds the process id to start from.
 */
#include "describe.h"

#include <commctrl.h>

#include <vector>

#include "json_line.h"
#include "status_panels.h"

namespace reader {
namespace {

constexpr UINT kAnswerMs = 2000;  // a program that stops answering fails the read, not the driver

// The buffer starts zeroed, so a window that has just vanished gives an empty name.
std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// Sends WM_GETTEXT itself because GetWindowText does not fetch the text of a control in another
// process. Text that cannot be read comes back empty, just like text that is empty.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length)) {
    return {};
  }
  // One more than the length, for the terminator that WM_GETTEXT writes: a text of 5 characters
  // needs a buffer of 6.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kAnswerMs, &copied);
  // The reported length may exceed the real one, and the text may change between the two messages,
  // so the number copied decides. It stays 0 if the second message times out.
  text.resize(copied <= length ? copied : length);
  return text;
}

// A timeout gives 0, which cannot be told from a real answer of 0 such as "unchecked". lParam is
// fixed at 0, so this suits only messages that need nothing there.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer);
  return static_cast<LRESULT>(answer);
}

const char* ButtonKind(LONG_PTR style) {
  // Button types are numbers in the low bits, not separate flags: BS_AUTORADIOBUTTON is 9 and
  // contains the bit of BS_DEFPUSHBUTTON, 1. The masked value must be compared whole.
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON: return "push";
    case BS_DEFPUSHBUTTON: return "default";
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return "check";
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return "radio";
    case BS_GROUPBOX: return "group";
    default: return "other";
  }
}

// What only some classes have: a button's kind and check, an icon, an
// edit's limits, a status bar's panels.
void AddClassDetails(JsonLine& line, HWND control, const std::wstring& cls) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // Window class names ignore case, so the comparison does too. A control of a class not named
  // here simply gets no extra fields.
  if (_wcsicmp(cls.c_str(), L"Button") == 0) {
    const char* kind = ButtonKind(style);
    line.Text("kind", kind);
    // Comparing with a string_view compares the characters; two plain char pointers would compare
    // addresses.
    if (kind == std::string_view("radio") || kind == std::string_view("check")) {
      line.Number("checked", Ask(control, BM_GETCHECK));
    }
  } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
    const bool iconStyle = (style & SS_TYPEMASK) == SS_ICON;
    line.Text("kind", iconStyle ? "icon" : "text");
    if (iconStyle) line.Flag("icon", Ask(control, STM_GETICON) != 0);
  } else if (_wcsicmp(cls.c_str(), L"Edit") == 0) {
    line.Flag("readonly", (style & ES_READONLY) != 0);
    line.Number("limit", Ask(control, EM_GETLIMITTEXT));
  } else if (_wcsicmp(cls.c_str(), STATUSCLASSNAMEW) == 0) {
    const StatusPanels panels = ReadStatusPanels(control);
    line.Texts("panels", panels.texts).Numbers("edges", panels.rightEdges);
  }
}

// Gives both the top-level window and the direct parent, so that nesting can be rebuilt from a
// flat list of lines. The rectangle is in screen coordinates.
std::string DescribeControl(HWND control, HWND top, HWND focus) {
  const std::wstring cls = ClassOf(control);
  RECT rect{};
  GetWindowRect(control, &rect);
  JsonLine line;
  line.Text("type", "control")
      .Text("window", HandleText(top))
      .Text("hwnd", HandleText(control))
      .Text("parent", HandleText(GetParent(control)))
      .Number("id", GetDlgCtrlID(control))
      .Text("class", cls)
      .Text("text", TextOf(control))
      .Flag("enabled", IsWindowEnabled(control))
      .Flag("visible", IsWindowVisible(control))
      .Flag("focused", control == focus)
      .Rect("rect", rect);
  AddClassDetails(line, control, cls);
  return line.Line();
}

std::string DescribeTopLevel(HWND top, const GUITHREADINFO& thread) {
  const std::wstring cls = ClassOf(top);
  const LONG_PTR style = GetWindowLongPtrW(top, GWL_STYLE);
  RECT frame{}, client{};
  GetWindowRect(top, &frame);
  GetClientRect(top, &client);
  // GetClientRect measures from the client area's own corner. Both corners are moved to screen
  // coordinates to match the other rectangles: with that corner at 108,131, an area of 300 by 200
  // becomes 108,131 to 408,331.
  MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&client), 2);
  JsonLine line;
  line.Text("type", "window")
      .Text("hwnd", HandleText(top))
      .Text("class", cls)
      .Text("text", TextOf(top))
      .Flag("messagebox", cls == L"#32770")
      .Flag("visible", IsWindowVisible(top))
      .Flag("enabled", IsWindowEnabled(top))
      .Flag("active", top == thread.hwndActive)
      .Flag("foreground", top == GetForegroundWindow())
      .Text("owner", HandleText(GetWindow(top, GW_OWNER)))
      .Flag("sysmenu", (style & WS_SYSMENU) != 0)
      .Flag("minbox", (style & WS_MINIMIZEBOX) != 0)
      .Flag("maxbox", (style & WS_MAXIMIZEBOX) != 0)
      .Flag("sizebox", (style & WS_THICKFRAME) != 0)
      .Rect("rect", frame)
      .Rect("client", client);
  std::string out = line.Line();
  std::vector<HWND> children;
  // Visits descendants at every depth, not just direct children. The handles are gathered first
  // and described once the enumeration is over.
  EnumChildWindows(
      top,
      [](HWND child, LPARAM into) {
        reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (const HWND child : children) out += DescribeControl(child, top, thread.hwndFocus);
  return out;
}

struct ProcessWindows {
  DWORD pid;
  bool hiddenToo;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM into) {
  auto* wanted = reinterpret_cast<ProcessWindows*>(into);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == wanted->pid && (wanted->hiddenToo || IsWindowVisible(window))) {
    wanted->found.push_back(window);
  }
  // Returning TRUE keeps the enumeration going, as a process may own several top-level windows.
  return TRUE;
}

}  // namespace

// Gives 0 when no top-level window has this caption. If several have it, the one FindWindow
// returns first decides.
DWORD ProcessOfCaption(const std::wstring& caption) {
  const HWND window = FindWindowW(nullptr, caption.c_str());
  DWORD pid = 0;
  if (window) GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::string DescribeProcess(DWORD pid, bool hiddenToo) {
  ProcessWindows windows{pid, hiddenToo, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  // The program has one GUI thread; its focus and active window are asked of
  // the thread that owns the first window found.
  GUITHREADINFO thread{};
  // GetGUIThreadInfo fails unless the size is filled in beforehand.
  thread.cbSize = sizeof thread;
  // Without a window there is no thread to ask, and the structure stays zeroed, so focus and
  // active are reported as null handles.
  if (!windows.found.empty()) {
    GetGUIThreadInfo(GetWindowThreadProcessId(windows.found.front(), nullptr), &thread);
  }
  std::string out;
  for (const HWND top : windows.found) out += DescribeTopLevel(top, thread);
  // Written even when no window was found, so the result always ends with a focus line.
  out += JsonLine()
             .Text("type", "focus")
             .Number("pid", pid)
             .Text("focus", HandleText(thread.hwndFocus))
             .Text("active", HandleText(thread.hwndActive))
             .Line();
  return out;
}

}  // namespace reader
