// The recording fake widget set.
#include "fake_widgetset.h"

#include "forms/control.h"
#include "forms/ws/application.h"
#include "forms/ws/button.h"
#include "forms/ws/edit.h"
#include "forms/ws/form.h"
#include "forms/ws/label.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/registry.h"
#include "forms/ws/statusbar.h"

namespace fake {

namespace ws = forms::ws;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

int& CharWidth() {
  static int width = 6;
  return width;
}

namespace {

class SinkHolder {
 public:
  explicit SinkHolder(ws::EventSink& events) : m_events(events) {}
  virtual ~SinkHolder() = default;
  ws::EventSink& Events() const { return m_events; }
  void Record(const std::string& call) const {
    Log().push_back(forms::ControlOf(m_events)->Name() + "." + call);
  }

 private:
  ws::EventSink& m_events;
};

template <class Interface>
class Peer : public Interface, public SinkHolder {
 public:
  explicit Peer(ws::EventSink& events) : SinkHolder(events) {}
  void SetBounds(int l, int t, int w, int h) override {
    Record("SetBounds(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) +
           "," + std::to_string(h) + ")");
  }
  void SetText(const std::string& text) override { Record("SetText(" + text + ")"); }
  void SetEnabled(bool enabled) override { Record(enabled ? "SetEnabled(1)" : "SetEnabled(0)"); }
  void SetVisible(bool visible) override { Record(visible ? "SetVisible(1)" : "SetVisible(0)"); }
  void SetFont(const ws::NativeFont& font) override {
    Record("SetFont(" + font.name + "," + std::to_string(font.pixelHeight) + (font.bold ? ",bold)" : ")"));
  }
  void SetAccessibleName(const std::string& name) override { Record("SetAccessibleName(" + name + ")"); }
};

template <class Interface>
class WinPeer : public Peer<Interface> {
 public:
  using Peer<Interface>::Peer;
  void SetFocus() override { this->Record("SetFocus()"); }
  bool HasFocus() const override { return false; }
};

class FormPeer : public WinPeer<ws::WSForm> {
 public:
  FormPeer(ws::EventSink& events, const ws::WSWinControl* owner)
      : WinPeer(events), m_owner(owner != nullptr ? forms::ControlOf(SinkOf(owner))->Name() : "") {}
  const std::string& OwnerName() const { return m_owner; }
  void SetFrame(const ws::WindowFrame& f) override {
    Record(std::string("SetFrame(") + (f.sizeable ? "sizeable" : "fixed") + (f.maximize ? ",max)" : ")"));
  }
  void Show(bool centre) override { Record(centre ? "Show(centre)" : "Show()"); }
  void Hide() override { Record("Hide()"); }
  void RunModal(bool /*centre*/, const std::function<void()>& onShown) override {
    Record("RunModal()");
    onShown();
  }
  void EndModal() override { Record("EndModal()"); }

 private:
  std::string m_owner;
};

class EditPeer : public WinPeer<ws::WSEdit> {
 public:
  using WinPeer::WinPeer;
  void SetMaxLength(int n) override { Record("SetMaxLength(" + std::to_string(n) + ")"); }
};

class RadioPeer : public WinPeer<ws::WSRadioButton> {
 public:
  using WinPeer::WinPeer;
  void SetChecked(bool c) override { Record(c ? "SetChecked(1)" : "SetChecked(0)"); }
};

// Text is CharWidth() pixels a character and 13 a line; wrapping breaks
// anywhere.
class LabelPeer : public Peer<ws::WSLabel> {
 public:
  using Peer::Peer;
  void SetWordWrap(bool wrap) override { Record(wrap ? "SetWordWrap(1)" : "SetWordWrap(0)"); }
  ws::NativeSize PreferredSize(const std::string& text, const ws::NativeFont& /*font*/,
                               bool wordWrap, int width) const override {
    const int charWidth = CharWidth();
    const int textWidth = charWidth * static_cast<int>(text.size());
    if (!wordWrap || width < charWidth || textWidth <= width) return {textWidth, 13};
    const int perLine = width / charWidth;
    const int lines = (static_cast<int>(text.size()) + perLine - 1) / perLine;
    return {perLine * charWidth, 13 * lines};
  }
};

class StatusBarPeer : public Peer<ws::WSStatusBar> {
 public:
  using Peer::Peer;
  void SetPanels(const std::vector<ws::PanelItem>& panels) override {
    std::string text;
    for (const auto& panel : panels) text += "[" + panel.text + ":" + std::to_string(panel.width) + "]";
    Record("SetPanels(" + text + ")");
  }
};

template <class Family, class Concrete>
void Register() {
  ws::RegisterPeer<Family>([](ws::EventSink& events, ws::WSWinControl*) {
    return std::make_unique<Concrete>(events);
  });
}

}  // namespace

WidgetSet::WidgetSet() {
  ws::RegisterPeer<ws::WSForm>([](ws::EventSink& events, ws::WSWinControl* owner) {
    return std::make_unique<FormPeer>(events, owner);
  });
  Register<ws::WSLabel, LabelPeer>();
  Register<ws::WSButton, WinPeer<ws::WSButton>>();
  Register<ws::WSEdit, EditPeer>();
  Register<ws::WSRadioButton, RadioPeer>();
  Register<ws::WSStatusBar, StatusBarPeer>();
  Log().clear();
  CharWidth() = 6;
}

WidgetSet::~WidgetSet() { ws::ClearPeerFactories(); }

std::string OwnerName(const ws::WSControl* formPeer) {
  const auto* form = dynamic_cast<const FormPeer*>(formPeer);
  return form != nullptr ? form->OwnerName() : "";
}

ws::EventSink& SinkOf(const ws::WSControl* peer) {
  return dynamic_cast<const SinkHolder&>(*peer).Events();
}

}  // namespace fake

// The forms tests have no window system: Initialize gets this application.
namespace forms::ws {

namespace {
class FakeApplication : public WSApplication {
 public:
  void SetTitle(const std::string& title) override { fake::Log().push_back("App.SetTitle(" + title + ")"); }
  std::string LocaleDecimalSeparator() const override { return ","; }
  void RunMainLoop() override { fake::Log().push_back("App.RunMainLoop()"); }
  void QuitMainLoop() override { fake::Log().push_back("App.QuitMainLoop()"); }
  void ShowMessageBox(MessageKind, const std::string& caption, const std::string& text) override {
    fake::Log().push_back("App.ShowMessageBox(" + caption + "," + text + ")");
  }
};
}  // namespace

std::unique_ptr<WSApplication> CreateApplicationPeer() { return std::make_unique<FakeApplication>(); }

}  // namespace forms::ws
