// The web peer factories, one per control family; web_application.cpp
// registers them.
#pragma once

#include "forms/ws/registry.h"

namespace backend::web {

namespace ws = forms::ws;

// Each makes the peer from the control's whole state, in one step.
ws::MakePeer<ws::WSForm> CreateFormPeer;
ws::MakePeer<ws::WSLabel> CreateLabelPeer;
ws::MakePeer<ws::WSButton> CreateButtonPeer;
ws::MakePeer<ws::WSEdit> CreateEditPeer;
ws::MakePeer<ws::WSRadioButton> CreateRadioButtonPeer;
ws::MakePeer<ws::WSStatusBar> CreateStatusBarPeer;
ws::MakePeer<ws::WSMaskEdit> CreateMaskEditPeer;

}  // namespace backend::web
