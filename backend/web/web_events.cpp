// The event loop over the page's queue, and the handle-to-peer table.
#include "backend/web/web_events.h"

#include <cstdlib>
#include <deque>
#include <set>
#include <unordered_map>
#include <utility>

#include "backend/web/web_glue.h"
#include "forms/ws/services.h"

namespace backend::web {

namespace {

std::unordered_map<int, EventTarget*>& Targets() {
  static std::unordered_map<int, EventTarget*> targets;
  return targets;
}

std::deque<std::function<void()>>& Tasks() {
  static std::deque<std::function<void()>> tasks;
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
  return ClickHolder() != 0 && event.handle != ClickHolder() &&
         (event.kind == EventKind::Click || event.kind == EventKind::Check);
}

bool TakeEvent(PageEvent& event) {
  int out[4] = {0, 0, 0, 0};
  char* text = kw_next_event(out);
  event.kind = static_cast<EventKind>(out[0]);
  event.handle = out[1];
  event.a = out[2];
  event.b = out[3];
  event.text = text != nullptr ? text : "";
  std::free(text);
  return event.kind != EventKind::None;
}

void Deliver(const PageEvent& event) {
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
  if (it != Targets().end()) it->second->Deliver(event);
}

// One posted task, if any. Tasks posted while it runs wait for the next.
bool RunOneTask() {
  if (Tasks().empty()) return false;
  std::function<void()> task = std::move(Tasks().front());
  Tasks().pop_front();
  task();
  return true;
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
  if (now == 0 || now == ReportedFocus()) return;
  const int before = std::exchange(ReportedFocus(), now);
  if (EventTarget* target = TargetOf(before)) target->Deliver({EventKind::Focus, before, 0, 0, {}});
  // The exit may have moved the focus on again, and reported that itself.
  if (ReportedFocus() != now) return;
  if (EventTarget* target = TargetOf(now)) target->Deliver({EventKind::Focus, now, 1, 0, {}});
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
  while (TakeEvent(event)) {
    if (event.kind == EventKind::Posted) {
      RunOneTask();
    } else {
      Deliver(event);
    }
  }
}

void PumpEvents() {
  PageEvent event;
  if (!TakeEvent(event)) {
    kw_wait();
    if (!TakeEvent(event)) return;
  }
  if (event.kind == EventKind::Posted) {
    RunOneTask();
  } else {
    Deliver(event);
  }
}

void RunLoopUntil(const std::function<bool()>& done) {
  while (!done()) PumpEvents();
}

void PostTask(std::function<void()> fn) {
  Tasks().push_back(std::move(fn));
  // A queued marker keeps the task's place among the page's events.
  kw_post();
}

bool TakeBoxDone(int handle) { return BoxesDone().erase(handle) > 0; }

}  // namespace backend::web
