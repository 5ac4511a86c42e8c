// The Win32 peer factories, one per control family, and the message loop
// they share; win32_application.cpp registers the factories.
#pragma once

#include <functional>
#include <memory>

#include "backend/win32/win32_peer.h"
#include "forms/ws/button.h"
#include "forms/ws/edit.h"
#include "forms/ws/form.h"
#include "forms/ws/label.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/statusbar.h"

namespace backend::win32 {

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

// The form shown modally right now (the innermost), or null.
Win32PeerBase* ActiveModalPeer();

// Gets and dispatches messages until done() holds after one, or WM_QUIT
// arrives; then false, with WM_QUIT posted again for the loop outside.
bool RunMessageLoop(const std::function<bool()>& done);
// Dispatches the messages already queued; WM_QUIT stays for the loop.
void DispatchPendingMessages();

}  // namespace backend::win32
