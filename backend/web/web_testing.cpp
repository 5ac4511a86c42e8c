// The backend's half of the test seam: user input dispatched on the page
// as the browser delivers it (events, then the browser's default action
// where no handler prevented it), the posted work of a test and the
// answers to real message boxes. What the page shows is read in
// web_testing_read.cpp.
#include <optional>

#include "backend/web/web_events.h"
#include "backend/web/web_glue.h"
#include "backend/web/web_peer.h"
#include "backend/web/web_testing.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace forms::testing {

namespace {

void EnsureInit() {
  static bool done = false;
  if (!done) {
    kwt_init();
    done = true;
  }
}

// The key as the page names it (KeyboardEvent.key); Shift+Tab is Tab with
// Shift down.
const char* KeyName(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab: return "Tab";
    case Key::Enter: return "Enter";
    case Key::Escape: return "Escape";
    case Key::Left: return "ArrowLeft";
    case Key::Right: return "ArrowRight";
    case Key::Up: return "ArrowUp";
    case Key::Down: return "ArrowDown";
    case Key::Backspace: return "Backspace";
    case Key::Delete: return "Delete";
    case Key::Home: return "Home";
    case Key::End: return "End";
  }
  return "";
}

void Press(Key key) { kwt_press(KeyName(key), key == Key::ShiftTab ? 1 : 0); }

struct Answer {
  Key key;
  std::function<void(const RecordedMessage& seen)> seen;
};

std::optional<Answer> g_answer;
bool g_watching = false;

// Runs from the box's own loop once the page has shown it.
void AnswerBox() {
  g_watching = false;
  if (!g_answer) return;
  const Answer answer = std::move(*g_answer);
  g_answer.reset();
  char* caption = nullptr;
  char* text = nullptr;
  int error = 0;
  if (kwt_read_box(&caption, &text, &error) == 0) return;
  answer.seen({error != 0 ? ws::MessageKind::Error : ws::MessageKind::Message, TakeString(caption),
               TakeString(text)});
  Press(answer.key);
}

}  // namespace

int HandleOf(const TControl& control) {
  const auto* peer = backend::web::WebPeerBase::Of(control.Peer());
  if (peer == nullptr) {
    throw EInvalidOperation(std::string(control.Name()) + " has no native control");
  }
  return peer->Handle();
}

TControl* ControlOfHandle(int handle) {
  backend::web::WebPeerBase* peer = backend::web::WebPeerBase::FromHandle(handle);
  return peer != nullptr ? forms::ControlOf(peer->Events()) : nullptr;
}

std::string TakeString(char* text) { return backend::web::TakeText(text); }

void TypeKeys(std::string_view text) {
  EnsureInit();
  kwt_type(std::string(text).c_str());
  ProcessEvents();
}

void PressKey(Key key) {
  EnsureInit();
  Press(key);
  ProcessEvents();
}

void PressShortcut(Shortcut shortcut) {
  EnsureInit();
  kwt_shortcut(shortcut == Shortcut::SelectAll ? "a" : shortcut == Shortcut::Copy ? "c" : "x");
  ProcessEvents();
}

void Paste(std::string_view text) {
  EnsureInit();
  kwt_paste(std::string(text).c_str());
  ProcessEvents();
}

void Click(TControl& control) {
  EnsureInit();
  if (kwt_click(HandleOf(control)) == 0) {
    throw EInvalidOperation(std::string(control.Name()) + " is not on a shown window");
  }
  ProcessEvents();
}

void RequestClose(TForm& form) {
  EnsureInit();
  kwt_request_close(HandleOf(form));
  ProcessEvents();
}

void Post(std::function<void()> fn) { backend::web::PostTask(std::move(fn)); }

void AnswerNextMessageBox(Key key, std::function<void(const RecordedMessage& seen)> seen) {
  EnsureInit();
  g_answer = Answer{key, std::move(seen)};
  if (g_watching) return;
  g_watching = true;
  kwt_post_when_box_shown(backend::web::KeepTask(&AnswerBox));
}

// Lets the browser run once (its pending tasks and rendering steps), then
// handles what it queued. A posted event of no task only wakes the loop.
void ProcessEvents() {
  EnsureInit();
  kw_post(0);
  kw_wait();
  backend::web::DrainEvents();
}

}  // namespace forms::testing
