// The web peer factories, one per control family; web_application.cpp
// registers them.
#pragma once

#include <memory>

#include "forms/ws/button.h"
#include "forms/ws/edit.h"
#include "forms/ws/events.h"
#include "forms/ws/form.h"
#include "forms/ws/label.h"
#include "forms/ws/maskedit.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/statusbar.h"

namespace backend::web {

namespace ws = forms::ws;

// Each makes the peer from the control's whole state, in one step.
std::unique_ptr<ws::WSForm> CreateFormPeer(ws::EventSink& events, ws::WSWinControl* parent,
                                           const ws::FormState& state);
std::unique_ptr<ws::WSLabel> CreateLabelPeer(ws::EventSink& events, ws::WSWinControl* parent,
                                             const ws::LabelState& state);
std::unique_ptr<ws::WSButton> CreateButtonPeer(ws::EventSink& events, ws::WSWinControl* parent,
                                               const ws::ControlState& state);
std::unique_ptr<ws::WSEdit> CreateEditPeer(ws::EventSink& events, ws::WSWinControl* parent,
                                           const ws::EditState& state);
std::unique_ptr<ws::WSRadioButton> CreateRadioButtonPeer(ws::EventSink& events,
                                                         ws::WSWinControl* parent,
                                                         const ws::RadioButtonState& state);
std::unique_ptr<ws::WSStatusBar> CreateStatusBarPeer(ws::EventSink& events,
                                                     ws::WSWinControl* parent,
                                                     const ws::StatusBarState& state);
std::unique_ptr<ws::WSMaskEdit> CreateMaskEditPeer(ws::EventSink& events, ws::WSWinControl* parent,
                                                   const ws::MaskEditState& state);

}  // namespace backend::web
