// The forms layer's half of the test seam: message recording and the hook
// for the next modal window, both watching the application object.
#include "forms/testing.h"

#include <utility>

#include "forms/application.h"

namespace forms::testing {

MessageRecorder::MessageRecorder() : m_previous(Application().OnMessageBox) {
  Application().OnMessageBox = [this](ws::MessageKind kind, const std::string& caption,
                                      const std::string& text) {
    m_messages.push_back({kind, caption, text});
    return true;
  };
}

MessageRecorder::~MessageRecorder() { Application().OnMessageBox = std::move(m_previous); }

void OnNextModal(std::function<void(TForm& form)> hook) {
  Application().OnModalShown = [hook = std::move(hook)](TForm& form) {
    // One showing only: the application runs a copy of this watcher, so
    // dropping it here is safe.
    Application().OnModalShown = nullptr;
    hook(form);
  };
}

}  // namespace forms::testing
