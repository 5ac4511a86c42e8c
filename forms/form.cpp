// TForm: layout loading, showing, modal showing and closing.
#include "forms/form.h"

#include "forms/application.h"
#include "forms/layout.h"
#include "forms/ws/form.h"
#include "forms/ws/registry.h"

namespace forms {

namespace {

TBorderStyle BorderStyleNamed(const std::string& name) {
  if (name == "bsSingle") return TBorderStyle::bsSingle;
  if (name == "bsSizeable") return TBorderStyle::bsSizeable;
  throw ELayoutError("unknown border style " + name);
}

TBorderIcon BorderIconNamed(const std::string& name) {
  if (name == "biSystemMenu") return TBorderIcon::biSystemMenu;
  if (name == "biMinimize") return TBorderIcon::biMinimize;
  if (name == "biMaximize") return TBorderIcon::biMaximize;
  throw ELayoutError("unknown border icon " + name);
}

TPosition PositionNamed(const std::string& name) {
  if (name == "poDesigned") return TPosition::poDesigned;
  if (name == "poDesktopCenter") return TPosition::poDesktopCenter;
  throw ELayoutError("unknown position " + name);
}

// The handlers a form published, as the layout reader sees them.
class PublishedHandlers : public LayoutContext {
 public:
  explicit PublishedHandlers(const std::map<std::string, TNotifyEvent, std::less<>>& handlers)
      : m_handlers(handlers) {}
  TNotifyEvent Handler(std::string_view name) const override {
    const auto it = m_handlers.find(name);
    if (it == m_handlers.end()) {
      throw ELayoutError("no published handler " + std::string(name));
    }
    return it->second;
  }

 private:
  const std::map<std::string, TNotifyEvent, std::less<>>& m_handlers;
};

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  m_isForm = true;
  SetVisible(false);
}

TForm::~TForm() {
  m_isForm = false;
  m_activeControl = nullptr;
}

bool TForm::SetProperty(const LayoutProperty& property, const LayoutContext& context) {
  const std::string& name = property.name;
  const LayoutValue& value = property.value;
  if (name == "ClientWidth") SetClientWidth(value.AsInt());
  else if (name == "ClientHeight") SetClientHeight(value.AsInt());
  else if (name == "BorderStyle") SetBorderStyle(BorderStyleNamed(value.AsIdentifier()));
  else if (name == "Position") SetPosition(PositionNamed(value.AsIdentifier()));
  else if (name == "OnCreate") OnCreate = context.Handler(value.AsIdentifier());
  else if (name == "OnShow") OnShow = context.Handler(value.AsIdentifier());
  else if (name == "BorderIcons") {
    TBorderIcons icons;
    for (const std::string& member : value.AsSet()) {
      icons.insert(BorderIconNamed(member));
    }
    SetBorderIcons(icons);
  }
  // A window's size is given as its client area only.
  else if (name == "Left" || name == "Top" || name == "Width" || name == "Height") return false;
  else return TWinControl::SetProperty(property, context);
  return true;
}

void TForm::LoadLayout(std::string_view text, std::string_view file,
                       std::initializer_list<FieldBinding> fields) {
  ReadLayout(*this, text, file, PublishedHandlers(m_handlers));
  for (const FieldBinding& field : fields) {
    TComponent* component = FindComponent(field.name);
    if (component == nullptr) {
      throw ELayoutError(std::string(file) + ": no component " + field.name + " for its field");
    }
    if (!field.assign(component)) {
      throw ELayoutError(std::string(file) + ": " + field.name + " is a " +
                         std::string(component->ClassName()) + ", not the field's class");
    }
  }
  if (OnCreate) {
    OnCreate(this);
  }
}

void TForm::SetBorderStyle(TBorderStyle style) {
  m_borderStyle = style;
  if (ws::WSForm* peer = FormPeer()) {
    peer->SetFrame(Frame());
  }
}

void TForm::SetBorderIcons(const TBorderIcons& icons) {
  m_borderIcons = icons;
  if (ws::WSForm* peer = FormPeer()) {
    peer->SetFrame(Frame());
  }
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control != nullptr && control->ParentForm() != this) {
    throw EInvalidOperation("The control is not on this form");
  }
  m_activeControl = control;
  if (control != nullptr && Visible() && control->CanFocus()) {
    control->SetFocus();
  }
}

void TForm::Show() {
  HandleNeeded();
  SetVisible(true);
  FocusFirstControl();
  if (OnShow) {
    OnShow(this);
  }
}

void TForm::Hide() {
  SetVisible(false);
  if (m_modal) {
    m_modalResult = mrCancel;
    EndModalShowing();
  }
}

void TForm::Close() {
  if (m_modal) {
    SetModalResult(mrCancel);
    return;
  }
  if (Application().MainForm() == this) {
    Application().Terminate();
  }
  Hide();
}

int TForm::ShowModal() {
  if (Visible() || m_modal) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  HandleNeeded();
  m_modal = true;
  m_modalResult = mrNone;
  m_visible = true;  // RunModal shows the window itself
  const auto onShown = [this] {
    Dispatch([this] {
      FocusFirstControl();
      if (OnShow) OnShow(this);
      // A copy: the watcher may replace itself while it runs.
      if (const auto watcher = Application().OnModalShown) watcher(*this);
    });
  };
  // A closed window keeps its state in the components but gives its native
  // window back: closed tool windows live until the program ends, and their
  // native windows (backing stores above all) would otherwise pile up. A
  // later showing creates the native window again. The modal loop has
  // returned by now, so no native handler of this window is still running.
  struct EndOfShowing {
    TForm& form;
    ~EndOfShowing() {
      form.m_modal = false;
      form.SetVisible(false);
      form.DestroyPeer();
    }
  } endOfShowing{*this};
  if (ws::WSForm* peer = FormPeer()) {
    peer->RunModal(m_position == TPosition::poDesktopCenter, onShown);
  } else {
    onShown();  // no native window: the hook is the whole showing
  }
  return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void TForm::SetModalResult(int result) {
  m_modalResult = result;
  if (m_modal && result != mrNone) {
    EndModalShowing();
  }
}

void TForm::EndModalShowing() {
  if (ws::WSForm* peer = FormPeer()) {
    peer->EndModal();
  }
}

ws::WindowFrame TForm::Frame() const {
  ws::WindowFrame frame;
  frame.sizeable = m_borderStyle == TBorderStyle::bsSizeable;
  frame.systemMenu = m_borderIcons.count(TBorderIcon::biSystemMenu) != 0;
  frame.minimize = m_borderIcons.count(TBorderIcon::biMinimize) != 0;
  frame.maximize = m_borderIcons.count(TBorderIcon::biMaximize) != 0;
  return frame;
}

ws::WSForm* TForm::FormPeer() const { return dynamic_cast<ws::WSForm*>(Peer()); }

void TForm::FocusFirstControl() {
  TWinControl* target = m_activeControl;
  if (target == nullptr || !target->CanFocus()) {
    target = FindNextControl(nullptr, true);
  }
  if (target != nullptr) {
    target->SetFocus();
  }
}

void TForm::ActiveControlDestroyed(TControl* control) noexcept {
  if (m_activeControl == control) {
    m_activeControl = nullptr;
  }
}

// Every other window is owned by the main one from its creation, as the
// application owns its windows: it stays above it, shares its taskbar
// button and goes down with it when it is minimised.
std::unique_ptr<ws::WSControl> TForm::CreatePeer(ws::WSWinControl* /*parent*/) {
  ws::WSWinControl* owner = nullptr;
  if (TForm* mainForm = Application().MainForm(); mainForm != nullptr && mainForm != this) {
    mainForm->HandleNeeded();
    owner = mainForm->WinPeer();
  }
  ws::FormState state;
  FillState(state);
  state.visible = false;  // Show and ShowModal show the window
  state.frame = Frame();
  state.centred = m_position == TPosition::poDesktopCenter;
  return ws::CreatePeer<ws::WSForm>(Events(), owner, state);
}

void TForm::VisibleChanged() {
  ws::WSForm* peer = FormPeer();
  if (peer == nullptr) {
    return;
  }
  if (Visible() && !m_modal) {
    peer->Show(m_position == TPosition::poDesktopCenter);
  } else if (!Visible()) {
    peer->Hide();
  }
}

void TForm::PeerCloseRequested() { Close(); }

void TForm::PeerResized(int clientWidth, int clientHeight) {
  // The window already has this size: only the cache and the aligned
  // children follow.
  m_width = clientWidth;
  m_height = clientHeight;
  ClientResized();
}

}  // namespace forms
