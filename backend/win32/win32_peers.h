// The Win32 peer factories, one per control family, and the message loop
// they share; win32_application.cpp registers the factories.
#pragma once

#include <functional>

#include "backend/win32/win32_peer.h"
#include "forms/ws/registry.h"

namespace backend::win32 {

// Each makes the peer from the control's whole state, in one step.
ws::MakePeer<ws::WSForm> CreateFormPeer;
ws::MakePeer<ws::WSLabel> CreateLabelPeer;
ws::MakePeer<ws::WSButton> CreateButtonPeer;
ws::MakePeer<ws::WSEdit> CreateEditPeer;
ws::MakePeer<ws::WSRadioButton> CreateRadioButtonPeer;
ws::MakePeer<ws::WSStatusBar> CreateStatusBarPeer;
ws::MakePeer<ws::WSMaskEdit> CreateMaskEditPeer;

// The form shown modally right now (the innermost), or null.
Win32PeerBase* ActiveModalPeer();

// Gets and dispatches messages until done() holds after one, or WM_QUIT
// arrives; then false, with WM_QUIT posted again for the loop outside.
bool RunMessageLoop(const std::function<bool()>& done);
// Dispatches the messages already queued; WM_QUIT stays for the loop.
void DispatchPendingMessages();

}  // namespace backend::win32
