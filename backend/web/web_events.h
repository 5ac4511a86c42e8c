// The program's one event loop over the page's queue (web_glue.js): every
// loop, the main one, a modal window's and a message box's, takes events
// here, as a desktop program's loops all take them from GetMessage. While
// the queue is empty the whole program is suspended (Asyncify) and the
// browser runs.
#pragma once

#include <functional>
#include <string>

namespace backend::web {

// What the page queued, as web_glue.js numbers it.
enum class EventKind {
  None = 0,
  Click = 1,
  Input = 2,
  Focus = 3,
  Navigate = 4,
  Check = 5,
  Close = 6,
  Paste = 7,
  MaskKey = 8,
  MaskTyped = 9,
  MaskPasted = 10,
  MaskSelect = 11,
  MaskCopy = 12,
  BoxDone = 13,
  LocaleChanged = 14,
  Resized = 15,
  Posted = 0x7f,
};

struct PageEvent {
  EventKind kind = EventKind::None;
  int handle = 0;
  int a = 0;
  int b = 0;
  std::string text;
};

// What receives the events of one page element: its peer.
class EventTarget {
 public:
  virtual void Deliver(const PageEvent& event) = 0;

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
