// Peer factories per control family. The backend registers one factory per
// family interface (WSEdit, WSButton, ...); a component asks for a peer of
// its family and gives the factory its whole state (the family's State, see
// control.h), from which the backend builds the native control in one step.
//
// A new control family touches these places:
//   forms/ws/<family>.h                  the family's interface and State
//   forms/<family>.h, .cpp               the component and its CreatePeer
//   forms/CMakeLists.txt                 the component's source
//   forms/layout_reader.cpp              the class name the layouts use
//   backend/<toolkit>/<toolkit>_<family>.cpp (or a class in *_controls.cpp)
//                                        each backend's peer and factory
//   backend/<toolkit>/<toolkit>_peers.h  each backend's factory declaration
//   backend/<toolkit>/<toolkit>_application.cpp
//                                        each backend's RegisterPeer line
//   backend/<toolkit>/CMakeLists.txt     each backend's new source, if any
//   tests/unit/fake_widgetset/fake_widgetset.cpp
//                                        the fake peer and its registration
// and, when tests must read what the native control shows, each backend's
// test support (*_testing_read.cpp).
#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "forms/ws/control.h"
#include "forms/ws/events.h"

namespace forms::ws {

// Creates a peer under parent (null for a top-level window) from state, which
// is the family's State (RegisterPeer gives it to the factory typed).
using PeerFactory = std::function<std::unique_ptr<WSControl>(
    EventSink& events, WSWinControl* parent, const ControlState& state)>;

// Replaces any earlier factory for the family. Never throws except bad_alloc.
void RegisterPeerFactory(std::type_index family, PeerFactory factory);
// Forgets every factory (tests switch between fake and real backends).
void ClearPeerFactories() noexcept;
// The factory for a family, or null when none is registered.
const PeerFactory* FindPeerFactory(std::type_index family) noexcept;

// Typed registration: factory(EventSink&, WSWinControl* parent, const
// Family::State&) returns the family's interface.
template <class Family, class Factory>
void RegisterPeer(Factory factory) {
  RegisterPeerFactory(typeid(Family), [factory](EventSink& events, WSWinControl* parent,
                                                const ControlState& state) {
    // CreatePeer<Family> is the only caller, and it passes a Family::State.
    return std::unique_ptr<WSControl>(
        factory(events, parent, static_cast<const typename Family::State&>(state)));
  });
}

// A factory registered for family made a peer of another family (or
// none): the backend's registration is wrong.
[[noreturn]] void ThrowMismatchedPeer(std::type_index family);

// A new peer of the family made from state, or null when the widget set has
// none (the component then lives without a native control: layouts and
// state still work). Throws what the factory throws, and std::logic_error
// when the factory made no peer of the family.
template <class Family>
std::unique_ptr<Family> CreatePeer(EventSink& events, WSWinControl* parent,
                                   const typename Family::State& state) {
  const PeerFactory* factory = FindPeerFactory(typeid(Family));
  if (factory == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WSControl> peer = (*factory)(events, parent, state);
  auto* typed = dynamic_cast<Family*>(peer.get());
  if (typed == nullptr) {
    ThrowMismatchedPeer(typeid(Family));
  }
  peer.release();
  return std::unique_ptr<Family>(typed);
}

}  // namespace forms::ws
