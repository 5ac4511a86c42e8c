// Peer factories per control family. The backend gives one factory per
// family interface (WSForm, WSEdit, WSButton, ...) in one PeerFactories,
// which RegisterPeers checks whole at start; a component asks for a peer of
// its family and gives the factory its whole state (the family's State, see
// control.h), from which the backend builds the native control in one step.
//
// A new control family touches these places:
//   forms/ws/<family>.h                  the family's interface and State
//   forms/ws/registry.h, .cpp            its member of PeerFactories, its
//                                        FactoryOf and the name
//                                        RegisterPeers refuses by
//   forms/<family>.h, .cpp               the component and its CreatePeer
//   forms/CMakeLists.txt                 the component's source
//   forms/layout_reader.cpp              the class name the layouts use
//   backend/<toolkit>/<toolkit>_<family>.cpp (or a class in *_controls.cpp)
//                                        each backend's peer and factory
//   forms/ws/backend_peers.h             its factory's declaration and its
//                                        member of BackendPeers
//   backend/<toolkit>/CMakeLists.txt     each backend's new source, if any
//   tests/unit/fake_widgetset/fake_widgetset.cpp
//                                        the fake peer and its factory
// and, when tests must read what the native control shows, each backend's
// test support (*_testing_read.cpp).
#pragma once

#include <memory>

#include "forms/ws/button.h"
#include "forms/ws/control.h"
#include "forms/ws/events.h"
#include "forms/ws/form.h"
#include "forms/ws/label.h"
#include "forms/ws/maskedit.h"
#include "forms/ws/radiobutton.h"
#include "forms/ws/statusbar.h"

namespace forms::ws {

// A backend's factory function for Family: makes the peer under parent
// (null for a top-level window) from the control's whole state, in one
// step. A backend may declare its factories with it (a function
// declaration; the definition spells the signature out):
//   ws::MakePeer<ws::WSEdit> CreateEditPeer;
template <class Family>
using MakePeer = std::unique_ptr<Family>(EventSink& events, WSWinControl* parent,
                                         const typename Family::State& state);

// One factory for every control family: what a backend registers, whole,
// when its application peer is created (CreateApplicationPeer). Each member
// is typed by its family, so a factory can only make a peer of its own.
struct PeerFactories {
  MakePeer<WSForm>* form = nullptr;
  MakePeer<WSLabel>* label = nullptr;
  MakePeer<WSButton>* button = nullptr;
  MakePeer<WSEdit>* edit = nullptr;
  MakePeer<WSRadioButton>* radioButton = nullptr;
  MakePeer<WSStatusBar>* statusBar = nullptr;
  MakePeer<WSMaskEdit>* maskEdit = nullptr;
};

// Registers every factory of factories in place of any earlier ones. A
// missing factory is the backend's mistake and is refused at start, before
// anything is registered: throws std::invalid_argument naming the family
// (e.g. "No peer factory for the status bar family (PeerFactories::
// statusBar)"), never leaving a family to fail when a window first needs it.
void RegisterPeers(const PeerFactories& factories);
// Forgets every factory (tests switch between fake and real backends).
void ClearPeerFactories() noexcept;
// The factories registered now: all null before RegisterPeers and after
// ClearPeerFactories.
const PeerFactories& RegisteredPeers() noexcept;

// The registered factory's member for each family.
template <class Family>
MakePeer<Family>* PeerFactories::*FactoryOf();
template <>
inline MakePeer<WSForm>* PeerFactories::*FactoryOf<WSForm>() { return &PeerFactories::form; }
template <>
inline MakePeer<WSLabel>* PeerFactories::*FactoryOf<WSLabel>() { return &PeerFactories::label; }
template <>
inline MakePeer<WSButton>* PeerFactories::*FactoryOf<WSButton>() { return &PeerFactories::button; }
template <>
inline MakePeer<WSEdit>* PeerFactories::*FactoryOf<WSEdit>() { return &PeerFactories::edit; }
template <>
inline MakePeer<WSRadioButton>* PeerFactories::*FactoryOf<WSRadioButton>() {
  return &PeerFactories::radioButton;
}
template <>
inline MakePeer<WSStatusBar>* PeerFactories::*FactoryOf<WSStatusBar>() {
  return &PeerFactories::statusBar;
}
template <>
inline MakePeer<WSMaskEdit>* PeerFactories::*FactoryOf<WSMaskEdit>() {
  return &PeerFactories::maskEdit;
}

// A new peer of the family made from state, or null when no factories are
// registered (no widget set at all, as in tests of the forms layer alone:
// the component then lives without a native control, and layouts and state
// still work). Throws what the factory throws.
template <class Family>
std::unique_ptr<Family> CreatePeer(EventSink& events, WSWinControl* parent,
                                   const typename Family::State& state) {
  MakePeer<Family>* factory = RegisteredPeers().*FactoryOf<Family>();
  if (factory == nullptr) {
    return nullptr;
  }
  return factory(events, parent, state);
}

}  // namespace forms::ws
