// The web application: the program's loop over the page's event queue,
// the title, the browser language's decimal separator and the message
// boxes; registers the backend's peer factories.
#include "backend/web/web_events.h"
#include "backend/web/web_glue.h"
#include "forms/ws/application.h"
#include "forms/ws/backend_peers.h"

namespace backend::web {

namespace ws = forms::ws;

namespace {

class WebApplication : public ws::WSApplication {
 public:
  WebApplication() {
    kw_init();
    ws::RegisterPeers(ws::BackendPeers());
  }
  ~WebApplication() override { kw_ended(); }

  // The page's title: what the browser lists the tab or installed app under.
  void SetTitle(const std::string& title) override { kw_set_title(title.c_str()); }
  std::string LocaleDecimalSeparator() const override { return TakeText(kw_decimal_separator()); }
  void RunMainLoop() override {
    m_quit = false;
    RunLoopUntil([this] { return m_quit; });
  }
  void QuitMainLoop() override { m_quit = true; }
  void ShowMessageBox(ws::WSForm* /*owner*/, ws::MessageKind kind, const std::string& caption,
                      const std::string& text) override {
    const int box =
        kw_message_box(caption.c_str(), text.c_str(), kind == ws::MessageKind::Error ? 1 : 0);
    RunLoopUntil([box] { return TakeBoxDone(box); });
    kw_destroy(box);
  }

 private:
  bool m_quit = false;
};

}  // namespace

}  // namespace backend::web

namespace forms::ws {

std::unique_ptr<WSApplication> CreateApplicationPeer(std::string_view /*programId*/) {
  return std::make_unique<backend::web::WebApplication>();
}

}  // namespace forms::ws
