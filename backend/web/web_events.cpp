// The event loop over the page's queue, and the handle-to-peer table.
#include "backend/web/web_events.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "backend/web/web_glue.h"
#include "forms/ws/services.h"

namespace backend::web {

namespace {

// Takes events off the page's queue one at a time and routes each by kind: posted tasks run from
// the task table, finished boxes are noted for whoever waits on them, and the rest go to the
// target registered under the event's handle. Everything but a posted task first brings the focus
// reports up to date. The tables and the focus and click-hold handles are function-local statics
// shared by all loops, so a handler may run a nested RunLoopUntil, as a message box does.
std::unordered_map<int, EventTarget*>& Targets() {
  static std::unordered_map<int, EventTarget*> targets;
  return targets;
}

std::map<int, std::function<void()>>& Tasks() {
  static std::map<int, std::function<void()>> tasks;
  return tasks;
}

std::set<int>& BoxesDone() {
  static std::set<int> done;
  return done;
}

int& ReportedFocus() {
  static int handle = 0;
  return handle;
}

int& ClickHolder() {
  static int holder = 0;
  return holder;
}

bool Held(const PageEvent& event) {
  // With holder 12, a click on 7 is dropped, not kept for later, while a click on 12 or a key on 7
  // goes through.
  return ClickHolder() != 0 && event.handle != ClickHolder() && event.kind == EventKind::Click;
}

// The kinds by the names web_glue.js queues them under.
EventKind KindNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, EventKind> kKinds[] = {
      {"click", EventKind::Click},
      {"input", EventKind::Input},
      {"paste", EventKind::Paste},
      {"typed", EventKind::Typed},
      {"key", EventKind::Key},
      {"select", EventKind::Select},
      {"copy", EventKind::Copy},
      {"cut", EventKind::Cut},
      {"close", EventKind::Close},
      {"resized", EventKind::Resized},
      {"focus", EventKind::Focus},
      {"boxDone", EventKind::BoxDone},
      {"localeChanged", EventKind::LocaleChanged},
      {"posted", EventKind::Posted},
  };
  for (const auto& [kindName, kind] : kKinds) {
    if (kindName == name) return kind;
  }
  // The page queued a kind the loop does not know: web_glue.js and this
  // table disagree.
  std::abort();
}

bool TakeEvent(PageEvent& event) {
  char* kind = kw_take_event();
  if (kind == nullptr) return false;
  event.kind = KindNamed(TakeText(kind));
  event.handle = kw_event_number("handle");
  event.text = TakeText(kw_event_text("text"));
  event.key = TakeText(kw_event_text("key"));
  event.shift = kw_event_number("shift") != 0;
  event.ctrl = kw_event_number("ctrl") != 0;
  event.start = kw_event_number("start");
  event.end = kw_event_number("end");
  event.anchor = kw_event_number("anchor");
  event.cursor = kw_event_number("cursor");
  event.width = kw_event_number("width");
  event.height = kw_event_number("height");
  event.task = kw_event_number("task");
  return true;
}

void Deliver(const PageEvent& event) {
  // Runs before the event is delivered, so the control being left hears of its exit before the
  // newly focused one gets its click or input.
  SyncFocus();
  // A focus event only says the focus moved; SyncFocus has told where.
  if (event.kind == EventKind::Focus || Held(event)) return;
  if (event.kind == EventKind::BoxDone) {
    BoxesDone().insert(event.handle);
    return;
  }
  if (event.kind == EventKind::LocaleChanged) {
    forms::ws::LocaleSettingsChanged();
    return;
  }
  const auto it = Targets().find(event.handle);
  // An event may still be queued for a handle whose target has been removed; it is then ignored.
  if (it != Targets().end()) it->second->Deliver(event);
}

// The task a "posted" event names, if it is still kept.
void RunTask(int id) {
  const auto it = Tasks().find(id);
  if (it == Tasks().end()) return;
  // Moved out and erased before it runs, so the task can post others or pump events itself without
  // running twice or disturbing a live iterator.
  const std::function<void()> task = std::move(it->second);
  Tasks().erase(it);
  task();
}

void Handle(const PageEvent& event) {
  if (event.kind == EventKind::Posted) {
    RunTask(event.task);
  } else {
    Deliver(event);
  }
}

}  // namespace

void AddTarget(int handle, EventTarget* target) { Targets()[handle] = target; }

void RemoveTarget(int handle) noexcept { Targets().erase(handle); }

EventTarget* TargetOf(int handle) {
  const auto it = Targets().find(handle);
  return it == Targets().end() ? nullptr : it->second;
}

void SyncFocus() {
  const int now = kw_focused_control();
  // With no control focused, the last report stands: going from 5 to nothing and back to 5 reports
  // nothing.
  if (now == 0 || now == ReportedFocus()) return;
  // The new handle is stored before anyone is told, so a nested call from the exit handler does
  // not report the same exit again. Moving from 5 to 7, if that handler puts the focus on 9, the
  // nested call reports 9 and the entry to 7 is skipped.
  const int before = std::exchange(ReportedFocus(), now);
  if (EventTarget* target = TargetOf(before)) target->FocusMoved(false);
  // The exit may have moved the focus on again, and reported that itself.
  if (ReportedFocus() != now) return;
  if (EventTarget* target = TargetOf(now)) target->FocusMoved(true);
}

void HoldClicks(int holder) {
  ClickHolder() = holder;
  kw_hold_clicks(1);
}

void EndClickHold() {
  ClickHolder() = 0;
  kw_hold_clicks(0);
}

void DrainEvents() {
  PageEvent event;
  while (TakeEvent(event)) Handle(event);
}

void PumpEvents() {
  PageEvent event;
  if (!TakeEvent(event)) {
    kw_wait();
    // The wait can end with the queue still empty; returning lets RunLoopUntil test its condition
    // again.
    if (!TakeEvent(event)) return;
  }
  Handle(event);
}

void RunLoopUntil(const std::function<bool()>& done) {
  while (!done()) PumpEvents();
}

int KeepTask(std::function<void()> fn) {
  static int last = 0;
  // Ids count up from 1 and are not reused after a task has run.
  Tasks()[++last] = std::move(fn);
  return last;
}

void PostTask(std::function<void()> fn) {
  // The queued event keeps the task's place among the page's events.
  kw_post(KeepTask(std::move(fn)));
}

// Erasing makes the answer true once per finished box. A box that ends while a nested loop waits
// for another stays in the set until its own loop asks.
bool TakeBoxDone(int handle) { return BoxesDone().erase(handle) > 0; }

}  // namespace backend::web
