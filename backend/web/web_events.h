// The program's one event loop over the page's queue (web_glue.js): every
// loop, the main one, a modal window's and a message box's, takes events
// here, as a desktop program's loops all take them from GetMessage. While
// the queue is empty the whole program is suspended (Asyncify) and the
// browser runs.
#pragma once

#include <functional>
#include <string>

namespace backend::web {

// What the page queued. web_glue.js names each kind and each field (the
// names are in web_events.cpp); an event carries the fields of its kind.
enum class EventKind {
  Click,          // a button pressed, a radio button clicked
  Input,          // an edit's new text
  Paste,          // text pasted: into an edit, over start..end
  Typed,          // text typed into the masked field
  Key,            // a key the element keeps from the browser: key, shift, ctrl
  Select,         // the user's selection in the masked field: anchor, cursor
  Copy,           // the user's copy of the masked field's selection
  Cut,            // the user's cut of it
  Close,          // a window's close button
  Resized,        // a window resized by the user: width, height
  Focus,          // the focus moved (SyncFocus says where)
  BoxDone,        // a message box closed
  LocaleChanged,  // the browser's language changed
  Posted,         // a posted task's turn: task
};

struct PageEvent {
  EventKind kind = EventKind::Posted;
  int handle = 0;
  std::string text;
  // KeyboardEvent.key, and whether Shift and Control (or Command) were down.
  std::string key;
  bool shift = false;
  bool ctrl = false;
  int start = 0;
  int end = 0;
  int anchor = 0;
  int cursor = 0;
  int width = 0;
  int height = 0;
  int task = 0;
};

// What receives the events of one page element: its peer.
class EventTarget {
 public:
  virtual void Deliver(const PageEvent& event) = 0;
  // The focus came (true) or went, as SyncFocus found it.
  virtual void FocusMoved(bool focused) = 0;

 protected:
  ~EventTarget() = default;
};

void AddTarget(int handle, EventTarget* target);
void RemoveTarget(int handle) noexcept;
// The target of a handle, or null.
EventTarget* TargetOf(int handle);

// Handles every event queued now and the work posted meanwhile; when there
// is none, waits (suspended) for the next event first.
void PumpEvents();
// Runs the loop until done() is true.
void RunLoopUntil(const std::function<bool()>& done);
// Handles what is queued without waiting.
void DrainEvents();
// Keeps fn until a "posted" event with the returned id comes (the page
// queues one later), and runs it then.
int KeepTask(std::function<void()> fn);
// Runs fn from the loop, after the events queued now.
void PostTask(std::function<void()> fn);
// Whether a message box with this handle was dismissed (and forgets it).
bool TakeBoxDone(int handle);

// Reports a move of the focus from one control to another since the last
// report, as the page has it now. Called before every event is handled and
// right after the program moves the focus itself, so that the forms layer
// hears of each move once, in order, and as a desktop toolkit would tell
// it: the focus going to a message box or back from one (the page's
// activation) is no move; nor is a control losing it to nothing.
void SyncFocus();
// Clicks (and radio checks) on any control but the holder's are dropped
// until the hold ends; a press already down then does not click either.
void HoldClicks(int holder);
void EndClickHold();

}  // namespace backend::web
