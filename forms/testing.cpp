// The forms layer's half of the test seam: message recording and the hook
// for the next modal window.
#include "forms/testing.h"

#include <utility>

namespace forms::testing {

namespace {

MessageRecorder* g_recorder = nullptr;

std::function<void(TForm&)>& NextModalHook() {
  static std::function<void(TForm&)> hook;
  return hook;
}

}  // namespace

MessageRecorder::MessageRecorder() : m_previous(g_recorder) { g_recorder = this; }

MessageRecorder::~MessageRecorder() { g_recorder = m_previous; }

bool TryRecord(const RecordedMessage& message) {
  if (g_recorder == nullptr) {
    return false;
  }
  g_recorder->m_messages.push_back(message);
  return true;
}

void OnNextModal(std::function<void(TForm& form)> hook) { NextModalHook() = std::move(hook); }

std::function<void(TForm& form)> TakeNextModalHook() {
  return std::exchange(NextModalHook(), nullptr);
}

}  // namespace forms::testing
