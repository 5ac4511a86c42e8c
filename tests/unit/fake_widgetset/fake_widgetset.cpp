// The recording fake widget set.
#include "fake_widgetset.h"

#include "forms/control.h"
#include "forms/ws/application.h"
#include "forms/ws/button.h"
#include "forms/ws/edit.h"
#include "forms/ws/form.h"
#include "forms/ws/label.h"
#include "forms/ws/maskedit.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/registry.h"
#include "forms/ws/statusbar.h"

namespace fake {

namespace ws = forms::ws;

// One list for the whole process, made on first use and shared by every peer and by the fake
// application, so entries from different objects keep the order of the calls. It is handed out by
// reference because tests empty it just before the step they look at.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// An unnamed control logs as ".Show()", so an empty name finds the calls of every unnamed control
// together.
std::vector<std::string> CallsOf(const std::string& name) {
  std::vector<std::string> calls;
  for (const std::string& call : Log()) {
    // Searching backwards from position 0 can match only at the start. The dot belongs to the
    // prefix: "ed" takes "ed.SetText(a)" as "SetText(a)" but leaves "ed1.SetText(a)" alone.
    if (call.rfind(name + ".", 0) == 0) calls.push_back(call.substr(name.size() + 1));
  }
  return calls;
}

// Returned by reference so that a test can assign to it. The new width stays until the next
// WidgetSet is made.
int& CharWidth() {
  static int width = 6;
  return width;
}

namespace {

// The part of a peer that does not depend on its family. Since it is no template, SinkOf can reach
// the sink of a peer of any family through this one type. The sink is only referred to, not owned,
// and has to be alive whenever Record runs.
class SinkHolder {
 public:
  explicit SinkHolder(ws::EventSink& events) : m_events(events) {}
  virtual ~SinkHolder() = default;
  ws::EventSink& Events() const { return m_events; }
  void Record(const std::string& call) const {
    // The name is asked for at each call and not kept, so a control renamed after its creation
    // logs its later calls under the new name.
    Log().push_back(forms::ControlOf(m_events)->Name() + "." + call);
  }

 private:
  ws::EventSink& m_events;
};

std::string Bounds(int l, int t, int w, int h) {
  return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(w) + "," + std::to_string(h);
}

// The bold mark is added only when set: a font "Sans" of height -11 reads "Sans,-11", or
// "Sans,-11,bold".
std::string FontText(const ws::NativeFont& font) {
  return font.name + "," + std::to_string(font.pixelHeight) + (font.bold ? ",bold" : "");
}

// The whole state a peer was created with, as one log entry:
// Create(bounds|text|font|accessible name|enabled visible|the family's own).
std::string Creation(const ws::ControlState& s, const std::string& own) {
  // With an empty own part the last bar goes too, so the entry of a plain button ends in "|enabled
  // visible)".
  return "Create(" + Bounds(s.left, s.top, s.width, s.height) + "|" + s.text + "|" + FontText(s.font) +
         "|" + s.accessibleName + "|" + (s.enabled ? "enabled" : "disabled") +
         (s.visible ? " visible" : " hidden") + (own.empty() ? "" : "|" + own) + ")";
}

// Implements the calls common to all families by logging them; nothing is stored, so a test sees
// what was called and not a resulting state.
template <class Interface>
class Peer : public Interface, public SinkHolder {
 public:
  Peer(ws::EventSink& events, const ws::ControlState& state, const std::string& own = "")
      : SinkHolder(events) {
    // Runs after the SinkHolder base has its sink, which Record needs. This makes Create the first
    // entry of each peer.
    Record(Creation(state, own));
  }
  void SetBounds(int l, int t, int w, int h) override { Record("SetBounds(" + Bounds(l, t, w, h) + ")"); }
  void SetText(const std::string& text) override { Record("SetText(" + text + ")"); }
  void SetEnabled(bool enabled) override { Record(enabled ? "SetEnabled(1)" : "SetEnabled(0)"); }
  void SetVisible(bool visible) override { Record(visible ? "SetVisible(1)" : "SetVisible(0)"); }
  void SetFont(const ws::NativeFont& font) override { Record("SetFont(" + FontText(font) + ")"); }
  void SetAccessibleName(const std::string& name) override { Record("SetAccessibleName(" + name + ")"); }
};

// Text is CharWidth() pixels a character and 13 a line; wrapping breaks
// anywhere.
ws::NativeSize MeasureFakeText(const std::string& text, bool wordWrap, int width) {
  // The length is counted in bytes, so a two-byte UTF-8 letter measures as two characters.
  const int charWidth = CharWidth();
  const int textWidth = charWidth * static_cast<int>(text.size());
  // A width below one character counts as no wrapping; otherwise perLine would be 0 and the
  // division below would fail.
  if (!wordWrap || width < charWidth || textWidth <= width) return {textWidth, 13};
  const int perLine = width / charWidth;
  // Rounds up. Ten characters of 6 px in a width of 32 give 5 a line, (10 + 4) / 5 = 2 lines, and
  // so a size of 30 x 26.
  const int lines = (static_cast<int>(text.size()) + perLine - 1) / perLine;
  return {perLine * charWidth, 13 * lines};
}

// Adds focus and text measuring for the families that need them; labels and status bars derive
// from Peer directly.
template <class Interface>
class WinPeer : public Peer<Interface> {
 public:
  using Peer<Interface>::Peer;
  void SetFocus(ws::FocusMove move) override {
    // Record comes from a base that depends on the template parameter, so it is found only through
    // this.
    this->Record(move == ws::FocusMove::kProgram   ? "SetFocus()"
                 : move == ws::FocusMove::kForward ? "SetFocus(forward)"
                                                   : "SetFocus(backward)");
  }
  // A logged SetFocus moves nothing: a fake peer reports no focus even after it.
  bool HasFocus() const override { return false; }
  ws::NativeSize MeasureText(const std::string& text, const ws::NativeFont& /*font*/, bool wordWrap,
                             int width) const override {
    return MeasureFakeText(text, wordWrap, width);
  }
};

std::string FrameText(const ws::WindowFrame& f) {
  return std::string(f.sizeable ? "sizeable" : "fixed") + (f.maximize ? ",max" : "");
}

// A sizeable, centred form with a maximize button gives "sizeable,max,centred". SetFrame logs the
// same text without the centring.
std::string FormText(const ws::FormState& s) { return FrameText(s.frame) + (s.centred ? ",centred" : ""); }

// Keeps the owner's name as text from the moment of creation. An owner renamed later is still
// reported under its old name, so tests name their forms before the first window is made.
class FormPeer : public WinPeer<ws::WSForm> {
 public:
  FormPeer(ws::EventSink& events, const ws::WSWinControl* owner, const ws::FormState& state)
      : WinPeer(events, state, FormText(state)),
        m_owner(owner != nullptr ? forms::ControlOf(SinkOf(owner))->Name() : "") {}
  const std::string& OwnerName() const { return m_owner; }
  void SetFrame(const ws::WindowFrame& f) override { Record("SetFrame(" + FrameText(f) + ")"); }
  void Show(bool centre) override { Record(centre ? "Show(centre)" : "Show()"); }
  void Hide() override { Record("Hide()"); }
  // Calls onShown and returns without waiting for EndModal. Whatever a test wants to do inside a
  // modal window has to happen in onShown, which is where the form's OnShow runs.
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
  EditPeer(ws::EventSink& events, const ws::EditState& state)
      : WinPeer(events, state, "maxLength=" + std::to_string(state.maxLength)) {}
  void SetMaxLength(int n) override { Record("SetMaxLength(" + std::to_string(n) + ")"); }
};

class RadioPeer : public WinPeer<ws::WSRadioButton> {
 public:
  RadioPeer(ws::EventSink& events, const ws::RadioButtonState& state)
      : WinPeer(events, state, state.checked ? "checked" : "unchecked") {}
  void SetChecked(bool c) override { Record(c ? "SetChecked(1)" : "SetChecked(0)"); }
};

class LabelPeer : public Peer<ws::WSLabel> {
 public:
  // Without wrapping the own part is empty, so Create then has no last field at all.
  LabelPeer(ws::EventSink& events, const ws::LabelState& state)
      : Peer(events, state, state.wordWrap ? "wrap" : "") {}
  void SetWordWrap(bool wrap) override { Record(wrap ? "SetWordWrap(1)" : "SetWordWrap(0)"); }
};

// Two panels give "[a:50][b:100]"; an empty list gives an empty text, which Create leaves out.
std::string PanelsText(const std::vector<ws::PanelItem>& panels) {
  std::string text;
  for (const auto& panel : panels) text += "[" + panel.text + ":" + std::to_string(panel.width) + "]";
  return text;
}

class StatusBarPeer : public Peer<ws::WSStatusBar> {
 public:
  StatusBarPeer(ws::EventSink& events, const ws::StatusBarState& state)
      : Peer(events, state, PanelsText(state.panels)) {}
  void SetPanels(const std::vector<ws::PanelItem>& panels) override {
    Record("SetPanels(" + PanelsText(panels) + ")");
  }
};

// A shown text "ab_" with the anchor at 1 and the cursor at 2 reads "ab_@1-2".
std::string MaskViewText(const ws::MaskEditView& view) {
  return view.shown + "@" + std::to_string(view.anchor) + "-" + std::to_string(view.cursor);
}

// Unlike the other peers it keeps state, the event receiver and the private flag, because UserCut
// has to act on both. The receiver is not owned and may be null.
class MaskEditPeer : public WinPeer<ws::WSMaskEdit> {
 public:
  MaskEditPeer(ws::EventSink& events, const ws::MaskEditState& state)
      : WinPeer(events, state,
                MaskViewText(state.view) + (state.privateCopy ? " private" : "") +
                    (state.events != nullptr ? " reporting" : "")),
        m_mask(state.events),
        m_private(state.privateCopy) {}
  void SetMaxLength(int n) override { Record("SetMaxLength(" + std::to_string(n) + ")"); }
  // Not logged, unlike the other setters; a test sees the change through MaskEvents. Only a
  // receiver present at creation shows in the log, as " reporting".
  void SetMaskEvents(ws::MaskEditEvents* events) override { m_mask = events; }
  void SetPrivateCopy(bool privateCopy) override {
    m_private = privateCopy;
    Record(privateCopy ? "SetPrivateCopy(1)" : "SetPrivateCopy(0)");
  }
  ws::MaskEditEvents* MaskEvents() const { return m_mask; }
  // What a backend does with the user's cut (forms/ws/maskedit.h).
  void UserCut() {
    // Without a receiver the cut does nothing. The private mark follows the latest SetPrivateCopy,
    // not the state at creation.
    const std::string text = m_mask != nullptr ? m_mask->Cut() : std::string();
    if (!text.empty()) Record("Clipboard(" + text + (m_private ? " private" : "") + ")");
  }
  void ShowState(const ws::MaskEditView& view) override { Record("ShowState(" + MaskViewText(view) + ")"); }
  void Beep() override { Record("Beep()"); }
  void PostExitCheck() override { Record("PostExitCheck()"); }

 private:
  ws::MaskEditEvents* m_mask;
  bool m_private;
};

// The factory of a fake peer that needs no more than its state.
template <class Family, class Concrete>
ws::MakePeer<Family>* Make() {
  // The lambda captures nothing, so it converts to the plain function pointer a factory is. It
  // drops the owner argument, which is why the form has a factory of its own in Factories.
  return [](ws::EventSink& events, ws::WSWinControl*,
            const typename Family::State& state) -> std::unique_ptr<Family> {
    return std::make_unique<Concrete>(events, state);
  };
}

}  // namespace

ws::PeerFactories Factories() {
  return {.form = [](ws::EventSink& events, ws::WSWinControl* owner,
                     const ws::FormState& state) -> std::unique_ptr<ws::WSForm> {
            return std::make_unique<FormPeer>(events, owner, state);
          },
          .label = Make<ws::WSLabel, LabelPeer>(),
          .button = Make<ws::WSButton, WinPeer<ws::WSButton>>(),
          .edit = Make<ws::WSEdit, EditPeer>(),
          .radioButton = Make<ws::WSRadioButton, RadioPeer>(),
          .statusBar = Make<ws::WSStatusBar, StatusBarPeer>(),
          .maskEdit = Make<ws::WSMaskEdit, MaskEditPeer>()};
}

// Starts each test with an empty log and the default width. The program id is not reset and keeps
// its value until an application is created again.
WidgetSet::WidgetSet() {
  ws::RegisterPeers(Factories());
  Log().clear();
  CharWidth() = 6;
}

// Only the factories are taken back; the log can still be read afterwards.
WidgetSet::~WidgetSet() { ws::ClearPeerFactories(); }

std::string& ProgramId() {
  static std::string id;
  return id;
}

// A null peer, or one that is not a form's, gives the same empty name as a form without an owner.
std::string OwnerName(const ws::WSControl* formPeer) {
  const auto* form = dynamic_cast<const FormPeer*>(formPeer);
  return form != nullptr ? form->OwnerName() : "";
}

// The cast is to a reference: a peer of another family throws std::bad_cast. The pointer itself
// must not be null.
void UserCut(ws::WSControl* maskEditPeer) { dynamic_cast<MaskEditPeer&>(*maskEditPeer).UserCut(); }

// Needs a peer that has a receiver at that moment, from its state or from SetMaskEvents.
ws::MaskEditEvents& MaskEventsOf(const ws::WSControl* maskEditPeer) {
  return *dynamic_cast<const MaskEditPeer&>(*maskEditPeer).MaskEvents();
}

// Casts sideways, from the control interface to the other base of the same peer, so it works for
// each family here without naming it.
ws::EventSink& SinkOf(const ws::WSControl* peer) {
  return dynamic_cast<const SinkHolder&>(*peer).Events();
}

}  // namespace fake

// The forms tests have no window system: Initialize gets this application.
namespace forms::ws {

namespace {
// Logs under "App.", so CallsOf("App") lists these calls as well.
class FakeApplication : public WSApplication {
 public:
  void SetTitle(const std::string& title) override { fake::Log().push_back("App.SetTitle(" + title + ")"); }
  // A comma, so that a test can tell the locale's answer from the full stop used as the fallback.
  // Each read is logged to let tests count them.
  std::string LocaleDecimalSeparator() const override {
    fake::Log().push_back("App.LocaleDecimalSeparator()");
    return ",";
  }
  // Returns at once, so Application's Run goes straight on to what follows the loop.
  void RunMainLoop() override { fake::Log().push_back("App.RunMainLoop()"); }
  void QuitMainLoop() override { fake::Log().push_back("App.QuitMainLoop()"); }
  void ShowMessageBox(WSForm* owner, MessageKind, const std::string& caption,
                      const std::string& text) override {
    // A box without an owner leaves the place before the colon empty:
    // "App.ShowMessageBox(:Title,text)". The message kind is not logged.
    const std::string ownerName = owner != nullptr ? forms::ControlOf(fake::SinkOf(owner))->Name() : "";
    fake::Log().push_back("App.ShowMessageBox(" + ownerName + ":" + caption + "," + text + ")");
  }
};
}  // namespace

// The id is copied into a string of its own, since the view need not outlive the call.
std::unique_ptr<WSApplication> CreateApplicationPeer(std::string_view programId) {
  fake::ProgramId() = std::string(programId);
  return std::make_unique<FakeApplication>();
}

}  // namespace forms::ws
