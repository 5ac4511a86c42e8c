// The test seam: record message boxes instead of showing them, act inside
// the next modal window, send real user input through the backend and read
// back what the window system shows. Window tests use nothing else, so the
// same tests run against every backend.
//
// MessageRecorder, OnNextModal and TypeText are the forms layer's own (the
// first two watch the application object); everything below "Backend test
// support" is defined by the backend's test library (kelvo_backend_testing).
// Both are linked into tests and measurements only, never into the program.
//
// Geometry is in the components' units: pixels at 96 dpi.
//
// Input is synchronous: every function below that sends input (TypeKeys,
// PressKey, Paste, PressShortcut, Click, RequestClose) returns only once
// the toolkit has handled it and every report it caused has reached the
// forms layer, with or without a window manager (which may deliver input
// and activation later than the toolkit's own queue: the backend waits for
// it, with a deadline, rather than read too soon). A read right after an
// input call sees its effect. Each sends real input through the toolkit's
// input path, as the window system would deliver it, never a call into the
// peer: what a modal window blocks, a disabled control ignores or a mask
// refuses is left to the toolkit and the program to decide.
//
// The reads (FocusedControl to WorkArea) ask the toolkit or the window
// system what the user gets, never the backend's own record of what it
// asked for, so that they catch a toolkit that did otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ws/application.h"
#include "forms/ws/form.h"

namespace forms {
class TControl;
class TWinControl;
class TForm;
}  // namespace forms

namespace forms::testing {

struct RecordedMessage {
  ws::MessageKind kind;
  std::string caption;
  std::string text;

  bool operator==(const RecordedMessage&) const = default;
};

// While one lives, message boxes (ShowMessage and the error report) are
// recorded and dismissed at once instead of shown. Recorders nest: the
// newest gets the messages.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<RecordedMessage>& Messages() const { return m_messages; }
  void Clear() { m_messages.clear(); }

 private:
  std::vector<RecordedMessage> m_messages;
  std::function<bool(ws::MessageKind, const std::string&, const std::string&)> m_previous;
};

// Runs hook once, for the next form shown modally, from inside its modal
// loop once it is visible. The hook should end the modal showing (Close);
// if it does not, the form stays modal until the user closes it. An
// exception from the hook goes to the default error report. A later call
// replaces a hook not yet run.
void OnNextModal(std::function<void(TForm& form)> hook);

enum class Key { Tab, ShiftTab, Enter, Escape, Left, Right, Up, Down, Backspace, Delete, Home, End };

// Focuses control as a user would, puts the cursor at the end of its text
// and types text (UTF-8) key by key, through the backend's PressKey and
// TypeKeys below.
void TypeText(TWinControl& control, std::string_view text);

// ---- Backend test support.

// A rectangle in pixels at 96 dpi.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

// Types text (UTF-8) key by key into whatever has the focus, leaving the
// cursor where it is.
void TypeKeys(std::string_view text);
// Presses and releases key in the window that has the focus.
void PressKey(Key key);
// Puts text (UTF-8) on the clipboard and presses the platform's paste key
// (Ctrl+V) in the window that has the focus.
void Paste(std::string_view text);
// The platform's editing shortcuts (Ctrl+A, Ctrl+C, Ctrl+X).
enum class Shortcut { SelectAll, Copy, Cut };
// Presses shortcut in the window that has the focus.
void PressShortcut(Shortcut shortcut);
// The clipboard's text (UTF-8).
std::string ClipboardText();
// Whether the clipboard's content is marked to be kept out of clipboard
// histories, cloud sync and clipboard monitors.
bool ClipboardMarkedPrivate();
// Clicks control's centre with the left mouse button, through the window
// system, whichever window control is on (the active one or not): the
// press and release go where the window system would send them at that
// point, so a window blocked by a modal one or by a message box ignores
// them, and a click on an inactive window that takes input activates it
// first. Throws EInvalidOperation when the control has no native control
// on a shown window.
void Click(TControl& control);
// Asks the window system to close form exactly as its title bar's close
// button does (the request reaches the form; nothing is closed directly).
void RequestClose(TForm& form);
// Runs fn once from the event loop that runs next (the main loop or a
// modal one), after the events already pending. For tests that must act
// inside TApplication::Run. ProcessEvents, which delivers what is pending,
// may run it too: a test that needs it inside a loop posts it just before
// it starts that loop.
void Post(std::function<void()> fn);
// Arranges for the next real message box (one no MessageRecorder takes) to
// be read as the user sees it (caption, text, icon as kind), once it is
// placed where it stays, and answered by pressing key (Enter or Escape) in
// it; seen gets what was read, before the
// key is pressed. A later call replaces an answer not yet given.
void AnswerNextMessageBox(Key key, std::function<void(const RecordedMessage& seen)> seen);
// Delivers pending native events (posted functions among them, see Post).
void ProcessEvents();

// The control that has the keyboard focus, or null: the focused control of
// the active window, as the toolkit says. While a message box shows, the
// box's focus, which is no control (null) once the box has taken it; once
// the box closed, the control that had the focus before it, its window
// active again.
TWinControl* FocusedControl();
// Whether Tab past the form's last tab stop (Shift+Tab before its first)
// stops on its frame first (the browser's title bar close button), where
// FocusedControl is the form itself; on the desktop the focus wraps.
bool FrameIsTabStop(const TForm& form);
// The text the native control shows (an edit's text, a caption, a status
// bar's panel texts joined by "|").
std::string VisibleText(const TControl& control);
// Whether the native check mark of a radio button is set.
bool ShownChecked(const TControl& control);
// The name screen readers announce for the control.
std::string AccessibleName(const TControl& control);
// The form shown application-modal right now, or null.
TForm* ActiveModalForm();
// Whether control's window accepts user input now (not blocked by a modal
// window, enabled and visible).
bool AcceptsInput(const TControl& control);

// Where the native control is: relative to its parent's client area (for a
// form: its client area on the screen). Throws EInvalidOperation when the
// control has no native control.
Rect NativeBounds(const TControl& control);
// The form's whole window on the screen, title bar and borders included, as
// the window manager placed it.
Rect FrameBounds(const TForm& form);
// The frame the native window has: sizeable by the user, and which title
// bar buttons it shows (system menu/close, minimize, maximize).
ws::WindowFrame NativeFrame(const TForm& form);
// The desktop's work area (the screen less task bars and panels).
Rect WorkArea();
// The name the toolkit lists the program under now (WSApplication::
// SetTitle's; for an empty title the toolkit may fall back on the
// program's file name), or "" on a platform that takes no title (Windows).
std::string ListedTitle();
// The id the toolkit ties the program's windows to (the desktop file name
// on Linux), or "" on a platform that has no place for one.
std::string ProgramId();

}  // namespace forms::testing
