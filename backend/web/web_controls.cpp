// The web peers of labels, buttons, edits and radio buttons: <span>,
// <button>, <input> and a <label> around a radio <input>.
#include <optional>
#include <string>

#include "backend/web/web_peer.h"
#include "forms/ws/backend_peers.h"
#include "forms/ws/services.h"

namespace backend::web {

namespace {

class LabelPeer : public WebControlPeer<ws::WSLabel> {
 public:
  LabelPeer(ws::EventSink& events, ws::WSWinControl* parent, const ws::LabelState& state)
      : WebControlPeer(events, kw_make_label(ParentHandle(parent))) {
    ApplyState(state);
    SetWordWrap(state.wordWrap);
  }
  // A <span> has no disabled state.
  void SetEnabled(bool /*enabled*/) override {}
  void SetWordWrap(bool wordWrap) override { kw_set_wrap(Handle(), wordWrap ? 1 : 0); }
};

class ButtonPeer : public WebWinControlPeer<ws::WSButton> {
 public:
  ButtonPeer(ws::EventSink& events, ws::WSWinControl* parent, const ws::ControlState& state)
      : WebWinControlPeer(events, kw_make_button(ParentHandle(parent))) {
    ApplyState(state);
  }

 protected:
  void Deliver(const PageEvent& event) override {
    if (event.kind == EventKind::Click) Events().Clicked();
  }
};

class EditPeer : public WebWinControlPeer<ws::WSEdit> {
 public:
  EditPeer(ws::EventSink& events, ws::WSWinControl* parent, const ws::EditState& state)
      : WebWinControlPeer(events, kw_make_edit(ParentHandle(parent))) {
    ApplyState(state);
    SetMaxLength(state.maxLength);
    m_text = state.text;
  }
  // A new text set from code once the field is made is a result:
  // announced.
  void SetText(const std::string& text) override {
    kw_set_value(Handle(), text.c_str());
    if (m_text && text != *m_text) kw_announce(Handle(), text.c_str());
    if (m_text) m_text = text;
  }
  void SetMaxLength(int maxLength) override { kw_set_max_length(Handle(), maxLength); }

 protected:
  void Deliver(const PageEvent& event) override;

 private:
  std::optional<std::string> m_text;  // what the field shows, once made
};

void EditPeer::Deliver(const PageEvent& event) {
  if (event.kind == EventKind::Input) {
    m_text = event.text;
    Events().TextEdited(event.text);
  } else if (event.kind == EventKind::Paste) {
    // Browsers put a pasted line break in as a space; a one-line field
    // here keeps the first line, as on the desktop.
    const std::string line = ws::OneLinePaste(event.text);
    m_text = TakeText(kw_edit_insert(Handle(), line.c_str(), event.start, event.end));
    Events().TextEdited(*m_text);
  }
}

class RadioButtonPeer : public WebWinControlPeer<ws::WSRadioButton> {
 public:
  RadioButtonPeer(ws::EventSink& events, ws::WSWinControl* parent,
                  const ws::RadioButtonState& state)
      : WebWinControlPeer(events, kw_make_radio(ParentHandle(parent))) {
    ApplyState(state);
    SetChecked(state.checked);
    if (state.groupSize > 1) {
      kw_set_group(Handle(), state.groupName.c_str(), state.groupIndex, state.groupSize);
    }
  }
  void SetChecked(bool checked) override {
    m_checked = checked;
    kw_set_checked(Handle(), checked ? 1 : 0);
  }

 protected:
  void Deliver(const PageEvent& event) override {
    if (event.kind == EventKind::Click) {
      Events().CheckedByUser();
      // The browser undid its own change; show the forms layer's state.
      kw_set_checked(Handle(), m_checked ? 1 : 0);
    } else if (event.kind == EventKind::Key) {
      if (const auto key = NavKeyOf(event)) Events().Navigate(*key);
    }
  }

 private:
  bool m_checked = false;
};

}  // namespace

}  // namespace backend::web

namespace forms::ws {

// The seam's factories (backend_peers.h), making this backend's peers.
using namespace backend::web;

std::unique_ptr<WSLabel> CreateLabelPeer(EventSink& events, WSWinControl* parent,
                                         const LabelState& state) {
  return std::make_unique<LabelPeer>(events, parent, state);
}

std::unique_ptr<WSButton> CreateButtonPeer(EventSink& events, WSWinControl* parent,
                                           const ControlState& state) {
  return std::make_unique<ButtonPeer>(events, parent, state);
}

std::unique_ptr<WSEdit> CreateEditPeer(EventSink& events, WSWinControl* parent,
                                       const EditState& state) {
  return std::make_unique<EditPeer>(events, parent, state);
}

std::unique_ptr<WSRadioButton> CreateRadioButtonPeer(EventSink& events, WSWinControl* parent,
                                                     const RadioButtonState& state) {
  return std::make_unique<RadioButtonPeer>(events, parent, state);
}

}  // namespace forms::ws
