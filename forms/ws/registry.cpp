// The peer factories the backend registered, one per control family.
#include "forms/ws/registry.h"

#include <map>
#include <stdexcept>
#include <string>

namespace forms::ws {

namespace {

std::map<std::type_index, PeerFactory>& Factories() {
  static std::map<std::type_index, PeerFactory> factories;
  return factories;
}

}  // namespace

void RegisterPeerFactory(std::type_index family, PeerFactory factory) {
  Factories().insert_or_assign(family, std::move(factory));
}

void ClearPeerFactories() noexcept { Factories().clear(); }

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
