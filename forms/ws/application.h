// The widget-set seam for the application: event loop, title, locale and the
// message boxes. The backend linked into the program (the one KELVO_BACKEND
// names when the build is configured) defines CreateApplicationPeer; what
// the forms layer gives a backend to call is in services.h.
#pragma once

#include <memory>
#include <string>

namespace forms::ws {

enum class MessageKind {
  Message,  // ShowMessage: no icon
  Error,    // the default error report: error icon
};

class WSApplication {
 public:
  virtual ~WSApplication() = default;
  // The name under which the desktop lists the program.
  virtual void SetTitle(const std::string& title) = 0;
  // The user's decimal separator as UTF-8 (the forms layer validates it).
  virtual std::string LocaleDecimalSeparator() const = 0;
  // Runs the main event loop until QuitMainLoop.
  virtual void RunMainLoop() = 0;
  virtual void QuitMainLoop() = 0;
  // Shows a modal box centred on the screen with one "OK" button (Enter or
  // Escape dismisses it); returns when the user dismissed it, with the
  // window the box belonged to active again, whether or not a window
  // manager runs, and the focus back where it was (the caller sets it next).
  // The focus going to the box and back is not reported
  // (EventSink::FocusChanged).
  virtual void ShowMessageBox(MessageKind kind, const std::string& caption,
                              const std::string& text) = 0;
};

// Defined by the backend: creates the native application (once per process
// is enough; the forms layer calls it once) and registers the backend's
// peer factories, ws::RegisterPeers(ws::BackendPeers()) (backend_peers.h),
// which refuses a missing family here, at start.
std::unique_ptr<WSApplication> CreateApplicationPeer();

}  // namespace forms::ws
