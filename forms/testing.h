// The test seam: record message boxes instead of showing them, act inside
// the next modal window, and send real user input through the backend.
// MessageRecorder and OnNextModal are the forms layer's own; the input
// functions need a backend's test support (for Qt: kelvo_backend_qt_testing).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ws/application.h"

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
  friend bool TryRecord(const RecordedMessage& message);
  std::vector<RecordedMessage> m_messages;
  MessageRecorder* m_previous;
};

// Records a message into the newest recorder; false when none lives.
bool TryRecord(const RecordedMessage& message);

// Runs hook once, for the next form shown modally, from inside its modal
// loop once it is visible. The hook should end the modal showing (Close);
// if it does not, the form stays modal until the user closes it. An
// exception from the hook goes to the default error report.
void OnNextModal(std::function<void(TForm& form)> hook);
// Takes the pending hook (empty when none); used by TForm::ShowModal.
std::function<void(TForm& form)> TakeNextModalHook();

// ---- Real input through the backend (needs the backend's test support).

enum class Key { Tab, ShiftTab, Enter, Escape, Left, Right, Up, Down, Backspace, Delete, Home, End };

// Focuses control as a user would, puts the cursor at the end of its text
// and types text (UTF-8) key by key.
void TypeText(TWinControl& control, std::string_view text);
// Presses and releases key in the window that has the focus.
void PressKey(Key key);
// Clicks control's centre with the left mouse button, through the window
// system (so a window blocked by a modal one ignores it).
void Click(TControl& control);
// The control that has the keyboard focus, or null.
TWinControl* FocusedControl();
// The text the native control shows (an edit's text, a caption, a status
// bar's panel texts joined by "|").
std::string VisibleText(const TControl& control);
// The form shown application-modal right now, or null.
TForm* ActiveModalForm();
// Whether control's window accepts user input now (not blocked by a modal
// window, enabled and visible).
bool AcceptsInput(const TControl& control);
// Delivers pending native events.
void ProcessEvents();

}  // namespace forms::testing
