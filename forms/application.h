// The application object: creates the main form, runs the message loop,
// owns every window, carries the title and the locale's decimal separator,
// and reports any exception a handler lets through.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/component.h"
#include "forms/ws/application.h"
#include "rtl/format_settings.h"

namespace forms {

class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string_view ClassName() const override { return "TApplication"; }

  // Creates the native application; later calls do nothing until Finalize.
  // Reads the locale's decimal separator. Throws what the backend throws.
  void Initialize();
  // Destroys every form the application owns, then the native application
  // (which must go before the program's static objects do). Run ends with
  // it; a later Initialize starts a new native application. Never throws.
  void Finalize() noexcept;

  // Creates a form of class T owned by the application, stores it in ref
  // (which is set before the caller regains control) and, for the first
  // form, makes it the main form. The form's OnCreate runs during creation.
  // Throws what T's constructor throws (ref is then unchanged).
  template <class T>
  void CreateForm(T*& ref) {
    T* form = new T(this);
    ref = form;
    FormCreated(form);
  }

  // Shows the main form, runs the message loop until the main form is
  // closed (or Terminate was called), then Finalize: every form the
  // application owns is destroyed and the native application shut down.
  // Returns the exit code, 0 (also at once when there is no main form).
  int Run();
  // Ends the message loop (Run returns once the running handler is done).
  void Terminate();
  bool Terminated() const { return m_terminated; }

  TForm* MainForm() const { return m_mainForm; }

  // The caption of every message box and the program's name on the desktop.
  const std::string& Title() const { return m_title; }
  void SetTitle(std::string_view title);

  // The user's decimal separator ('.' when the locale's is not a single
  // ASCII character usable in numbers). Read from the locale when first
  // asked for after Initialize and after each change of the locale
  // settings: a browser takes tens of milliseconds to load its number
  // formats, which the launcher, having no number in it, need not wait for.
  // Throws only bad_alloc.
  const rtl::FormatSettings& FormatSettings() const;
  // The locale's settings are read again when next needed (the backend
  // reports a change).
  void LocaleChanged() noexcept;

  // The default error report for an exception no handler caught: a box with
  // the error icon, one "OK" button, the title as caption and
  // ErrorReportText(message). Never throws; the program carries on.
  void HandleException(std::exception_ptr error) noexcept;

  // Shows a message box with the title as caption, unless OnMessageBox
  // takes it. Throws what the backend throws.
  void MessageBox(ws::MessageKind kind, const std::string& text);

  // Watchers of what the application shows; a program leaves them empty,
  // tests record boxes and act in modal windows through them.
  // Runs before each message box; returning true means it was dealt with
  // and no box is shown.
  std::function<bool(ws::MessageKind kind, const std::string& caption, const std::string& text)>
      OnMessageBox;
  // Runs for each form shown modally, inside its modal loop once it is
  // visible and its OnShow has run.
  std::function<void(TForm& form)> OnModalShown;

  // The native application, null before Initialize. For forms and backends.
  ws::WSApplication* Peer() const { return m_peer.get(); }

 protected:
  void ComponentRemoved(TComponent* component) noexcept override;

 private:
  void FormCreated(TForm* form);
  void ReadLocale() const;
  // The window a message box belongs to (ws::WSApplication::ShowMessageBox):
  // among the windows the application owns, the newest one shown modally,
  // else the newest shown one; null when none is shown.
  ws::WSForm* MessageBoxOwner() const;

  std::unique_ptr<ws::WSApplication> m_peer;
  TForm* m_mainForm = nullptr;
  std::string m_title;
  mutable rtl::FormatSettings m_formatSettings;
  mutable bool m_localeRead = false;
  bool m_terminated = false;
};

// The one application object of the program (created on first use).
TApplication& Application();

// Runs fn; any exception it lets through goes to Application()'s default
// error report and the program carries on. Every report from a peer runs
// inside it. Never throws.
void Dispatch(const std::function<void()>& fn) noexcept;

// The text of the default error report: message plus a full stop when
// message is not empty and the code of its last character is greater than
// that of "." (so after a letter, digit, "?" or ":", not after a blank, ")"
// or "!"). Never throws except bad_alloc.
std::string ErrorReportText(std::string_view message);

// The decimal separator to use for a locale's separator text: that
// character when it is one ASCII character other than a digit, a sign,
// "E"/"e", a blank or a control character; '.' otherwise. Never throws.
char DecimalSeparatorFor(std::string_view localeSeparator) noexcept;

}  // namespace forms
