// The widget-set seam for the application: event loop, title, locale and the
// message boxes. The backend linked into the program (the one KELVO_BACKEND
// names when the build is configured) defines CreateApplicationPeer; what
// the forms layer gives a backend to call is in services.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace forms::ws {

class WSForm;

enum class MessageKind {
  Message,  // ShowMessage: no icon
  Error,    // the default error report: error icon
};

class WSApplication {
 public:
  virtual ~WSApplication() = default;
  // The name under which the desktop lists the program. Called again with
  // every change of the title, "" included (the window tests start each
  // from ""), and each time after CreateApplicationPeer when a title is
  // set. A platform that lists a program by its windows' captions or its
  // version resource (Windows) ignores it: the default does nothing. The
  // message boxes' caption comes with each box, never from here.
  virtual void SetTitle(const std::string& /*title*/) {}
  // The user's decimal separator as UTF-8 (the forms layer validates it).
  // Read from where the platform keeps the user's choice: on Linux the
  // locale the environment names (LC_ALL, LC_NUMERIC, LANG), which the
  // machine must have compiled for the C library to take it (the window
  // test window.loan.DecimalComma runs under de_DE.UTF-8); the user's
  // locale settings on Windows; the browser's language in a page. Read
  // again after LocaleSettingsChanged (services.h).
  virtual std::string LocaleDecimalSeparator() const = 0;
  // Runs the main event loop until QuitMainLoop.
  virtual void RunMainLoop() = 0;
  virtual void QuitMainLoop() = 0;
  // Shows a modal box centred on the screen with one "OK" button (Enter or
  // Escape dismisses it), owned by owner: the window the forms layer chose
  // (of the windows the application owns, the newest shown modally, else
  // the newest shown; null when none is shown, and every window of the
  // program then waits). The box blocks the program's other windows as a
  // modal window does. Returns when the user dismissed it, with owner the active window
  // again, whether or not a window manager runs, and the focus back on the
  // control that had it (read with forms::testing::FocusedControl as soon as
  // this returns). The focus going to the box and back is not reported
  // (EventSink::FocusChanged).
  virtual void ShowMessageBox(WSForm* owner, MessageKind kind, const std::string& caption,
                              const std::string& text) = 0;
};

// Defined by the backend: creates the native application and registers the
// backend's peer factories, ws::RegisterPeers(ws::BackendPeers())
// (backend_peers.h), which refuses a missing family here, at start. Called
// again after each TApplication::Finalize (every window test program starts
// and ends the application once per test, and TApplication::Run ends it):
// the peer returned before has been destroyed by then, and the new one must
// work as the first did (a toolkit object that can exist only once per
// process is kept, not made again). programId is the program's reverse-DNS
// id (the desktop entry's and icon's name, "io.kelvo.Utilities"): a backend
// gives it to the window system where that ties the windows to the
// installed program (a Linux desktop's file name, by which Wayland and X11
// desktops match windows to the menu entry); one whose platform has no
// such place ignores it.
std::unique_ptr<WSApplication> CreateApplicationPeer(std::string_view programId);

}  // namespace forms::ws
