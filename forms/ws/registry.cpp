// The peer factories the backend registered, one per control family.
#include "forms/ws/registry.h"

#include <map>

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

}  // namespace forms::ws
