// The peer factories the backend registered, one per control family.
#include "forms/ws/registry.h"

#include <map>
#include <stdexcept>
#include <string>

namespace forms::ws {

namespace {

// The static is built on the first call, so code that registers during static initialization in
// another source file still finds a constructed map.
std::map<std::type_index, PeerFactory>& Factories() {
  static std::map<std::type_index, PeerFactory> factories;
  return factories;
}

}  // namespace

// Replacing assigns into the existing map entry, so a pointer got earlier from FindPeerFactory
// stays valid but then leads to the new factory.
void RegisterPeerFactory(std::type_index family, PeerFactory factory) {
  Factories().insert_or_assign(family, std::move(factory));
}

void RegisterPeers(const PeerFactories& factories) {
  // Each family registered below needs a row here: RegisterPeer wraps even a null function pointer
  // in a lambda, so the stored factory would look present and fail only when called.
  const struct {
    bool given;
    const char* name;
  } families[] = {
      {static_cast<bool>(factories.form), "the form family (PeerFactories::form)"},
      {static_cast<bool>(factories.label), "the label family (PeerFactories::label)"},
      {static_cast<bool>(factories.button), "the button family (PeerFactories::button)"},
      {static_cast<bool>(factories.edit), "the edit family (PeerFactories::edit)"},
      {static_cast<bool>(factories.radioButton),
       "the radio button family (PeerFactories::radioButton)"},
      {static_cast<bool>(factories.statusBar), "the status bar family (PeerFactories::statusBar)"},
      {static_cast<bool>(factories.maskEdit), "the masked edit family (PeerFactories::maskEdit)"},
  };
  // Rows are checked in table order and the first gap is named: with label and edit both null, the
  // message names the label family.
  for (const auto& family : families) {
    if (!family.given) {
      throw std::invalid_argument(std::string("No peer factory for ") + family.name);
    }
  }
  RegisterPeer<WSForm>(factories.form);
  RegisterPeer<WSLabel>(factories.label);
  RegisterPeer<WSButton>(factories.button);
  RegisterPeer<WSEdit>(factories.edit);
  RegisterPeer<WSRadioButton>(factories.radioButton);
  RegisterPeer<WSStatusBar>(factories.statusBar);
  RegisterPeer<WSMaskEdit>(factories.maskEdit);
}

void ClearPeerFactories() noexcept { Factories().clear(); }

// The pointer leads into the map; ClearPeerFactories invalidates it, registering other families
// does not.
const PeerFactory* FindPeerFactory(std::type_index family) noexcept {
  const auto& factories = Factories();
  const auto it = factories.find(family);
  return it == factories.end() ? nullptr : &it->second;
}

void ThrowMismatchedPeer(std::type_index family) {
  throw std::logic_error(std::string("The peer factory registered for ") + family.name() +
                         " made no peer of that family");
}

}  // namespace forms::ws
