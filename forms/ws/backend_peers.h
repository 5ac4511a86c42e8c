// The peer factories every backend defines, one per control family: declared
// once here, in the seam, and defined by the backend in namespace forms::ws
// (as CreateApplicationPeer is), so a backend that leaves a family out fails
// to link. Only backends include this; tests of the forms layer register
// their own factories with RegisterPeers.
#pragma once

#include "forms/ws/registry.h"

namespace forms::ws {

// Each makes the peer from the control's whole state, in one step. A form's
// parent is its owner (null for the main window), given here at creation
// and never changed.
MakePeer<WSForm> CreateFormPeer;
MakePeer<WSLabel> CreateLabelPeer;
MakePeer<WSButton> CreateButtonPeer;
MakePeer<WSEdit> CreateEditPeer;
MakePeer<WSRadioButton> CreateRadioButtonPeer;
MakePeer<WSStatusBar> CreateStatusBarPeer;
MakePeer<WSMaskEdit> CreateMaskEditPeer;

// The backend's factories, whole, for RegisterPeers in CreateApplicationPeer.
inline PeerFactories BackendPeers() {
  return {.form = CreateFormPeer,
          .label = CreateLabelPeer,
          .button = CreateButtonPeer,
          .edit = CreateEditPeer,
          .radioButton = CreateRadioButtonPeer,
          .statusBar = CreateStatusBarPeer,
          .maskEdit = CreateMaskEditPeer};
}

}  // namespace forms::ws
