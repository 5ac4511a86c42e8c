// TApplication: the message loop, the title, the locale's separator, the
// message boxes and the default error report.
#include "forms/application.h"

#include <cstdio>

#include "forms/dialogs.h"
#include "forms/form.h"

namespace forms {

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  DestroyComponents();
  // Past main, the toolkit's own statics may be gone already: a native
  // application that Finalize did not end is left alone rather than torn
  // down on top of them.
  static_cast<void>(m_peer.release());
}

void TApplication::Initialize() {
  if (m_peer) {
    return;
  }
  m_peer = ws::CreateApplicationPeer(KELVO_APP_ID);
  m_localeRead = false;
  if (!m_title.empty()) {
    m_peer->SetTitle(m_title);
  }
}

const rtl::FormatSettings& TApplication::FormatSettings() const {
  if (!m_localeRead && m_peer) {
    ReadLocale();
  }
  return m_formatSettings;
}

void TApplication::ReadLocale() const {
  m_formatSettings.DecimalSeparator = DecimalSeparatorFor(m_peer->LocaleDecimalSeparator());
  m_localeRead = true;
}

void TApplication::LocaleChanged() noexcept { m_localeRead = false; }

void TApplication::FormCreated(TForm* form) {
  if (m_mainForm == nullptr) {
    m_mainForm = form;
  }
}

int TApplication::Run() {
  if (m_mainForm != nullptr) {
    Dispatch([this] { m_mainForm->Show(); });
    if (!m_terminated && m_peer) {
      m_peer->RunMainLoop();
    }
  }
  Finalize();
  m_terminated = false;
  return 0;
}

void TApplication::Finalize() noexcept {
  DestroyComponents();
  m_peer.reset();
}

void TApplication::ComponentRemoved(TComponent* component) noexcept {
  if (component == m_mainForm) {
    m_mainForm = nullptr;
  }
}

void TApplication::Terminate() {
  m_terminated = true;
  if (m_peer) {
    m_peer->QuitMainLoop();
  }
}

void TApplication::SetTitle(std::string_view title) {
  m_title = std::string(title);
  if (m_peer) {
    m_peer->SetTitle(m_title);
  }
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const rtl::Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  try {
    MessageBox(ws::MessageKind::Error, ErrorReportText(message));
  } catch (...) {
    // Nothing is left to report with; the program carries on.
  }
}

void TApplication::MessageBox(ws::MessageKind kind, const std::string& text) {
  if (OnMessageBox) {
    // A copy: the watcher may replace itself while it runs.
    const auto watcher = OnMessageBox;
    if (watcher(kind, m_title, text)) {
      return;
    }
  }
  if (!m_peer) {
    // No window system: the text must not be lost. stdio rather than
    // iostreams, whose locale machinery alone is a third of the browser
    // build.
    const std::string line = m_title + ": " + text + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    return;
  }
  m_peer->ShowMessageBox(MessageBoxOwner(), kind, m_title, text);
}

// The window the user works in: the newest of those shown modally (the
// others wait for it), else the newest shown window.
ws::WSForm* TApplication::MessageBoxOwner() const {
  ws::WSForm* shown = nullptr;
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    auto* form = dynamic_cast<TForm*>(Components(i));
    auto* peer = form != nullptr ? dynamic_cast<ws::WSForm*>(form->Peer()) : nullptr;
    if (peer == nullptr || !form->Visible()) continue;
    if (form->Modal()) return peer;
    if (shown == nullptr) shown = peer;
  }
  return shown;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

void Dispatch(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
}

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

char DecimalSeparatorFor(std::string_view localeSeparator) noexcept {
  if (localeSeparator.size() != 1) {
    return '.';
  }
  const char c = localeSeparator.front();
  const bool printableAscii = c > ' ' && c < 0x7F;
  const bool partOfNumbers = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
  return printableAscii && !partOfNumbers ? c : '.';
}

void ShowMessage(std::string_view text) {
  Application().MessageBox(ws::MessageKind::Message, std::string(text));
}

}  // namespace forms
