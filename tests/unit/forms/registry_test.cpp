// The peer registry: a backend that gives no factory for a family has a
// wiring mistake that must surface at once, not as a control that silently
// has no native window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fake_widgetset.h"
#include "forms/ws/registry.h"

namespace {

namespace ws = forms::ws;

// Each family left out in turn: refused at start with the family's name,
// and nothing registered, so no window is built half native.
TEST(PeerRegistryTest, AMissingFamilyIsRefusedByNameAndNothingIsRegistered) {
  const struct {
    const char* name;
    void (*leaveOut)(ws::PeerFactories&);
  } cases[] = {
      {"PeerFactories::form", [](ws::PeerFactories& f) { f.form = nullptr; }},
      {"PeerFactories::label", [](ws::PeerFactories& f) { f.label = nullptr; }},
      {"PeerFactories::button", [](ws::PeerFactories& f) { f.button = nullptr; }},
      {"PeerFactories::edit", [](ws::PeerFactories& f) { f.edit = nullptr; }},
      {"PeerFactories::radioButton", [](ws::PeerFactories& f) { f.radioButton = nullptr; }},
      {"PeerFactories::statusBar", [](ws::PeerFactories& f) { f.statusBar = nullptr; }},
      {"PeerFactories::maskEdit", [](ws::PeerFactories& f) { f.maskEdit = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ws::ClearPeerFactories();
    ws::PeerFactories factories = fake::Factories();
    c.leaveOut(factories);
    try {
      ws::RegisterPeers(factories);
      ADD_FAILURE() << "a missing family was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
    EXPECT_EQ(ws::RegisteredPeers().form, nullptr);
    EXPECT_EQ(ws::RegisteredPeers().maskEdit, nullptr);
  }
  ws::RegisterPeers(fake::Factories());
  EXPECT_NE(ws::RegisteredPeers().statusBar, nullptr);
  ws::ClearPeerFactories();
}

}  // namespace
