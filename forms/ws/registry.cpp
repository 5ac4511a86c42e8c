// The peer factories the backend registered, one per control family.
#include "forms/ws/registry.h"

#include <stdexcept>
#include <string>

namespace forms::ws {

namespace {

// Built on the first call, so code that runs during static initialisation still finds it
// constructed, with null members.
PeerFactories& Registered() {
  static PeerFactories factories;
  return factories;
}

}  // namespace

void RegisterPeers(const PeerFactories& factories) {
  // A family without a row here would pass unchecked when null, and CreatePeer would then quietly
  // return null for it.
  const struct {
    bool given;
    const char* name;
  } families[] = {
      {factories.form != nullptr, "the form family (PeerFactories::form)"},
      {factories.label != nullptr, "the label family (PeerFactories::label)"},
      {factories.button != nullptr, "the button family (PeerFactories::button)"},
      {factories.edit != nullptr, "the edit family (PeerFactories::edit)"},
      {factories.radioButton != nullptr, "the radio button family (PeerFactories::radioButton)"},
      {factories.statusBar != nullptr, "the status bar family (PeerFactories::statusBar)"},
      {factories.maskEdit != nullptr, "the masked edit family (PeerFactories::maskEdit)"},
  };
  // Stops at the first gap: with label and edit both null, the message names only the label
  // family.
  for (const auto& family : families) {
    if (!family.given) {
      throw std::invalid_argument(std::string("No peer factory for ") + family.name);
    }
  }
  // Reached only when no family is missing, so a throw leaves the earlier registration in place.
  Registered() = factories;
}

void ClearPeerFactories() noexcept { Registered() = PeerFactories{}; }

// The reference is to the live object: a later RegisterPeers or ClearPeerFactories changes what
// its holder reads.
const PeerFactories& RegisteredPeers() noexcept { return Registered(); }

}  // namespace forms::ws
