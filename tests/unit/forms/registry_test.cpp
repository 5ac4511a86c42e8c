// The peer registry: a backend that gives no factory for a family, or whose
// factory makes a peer of the wrong family, has a wiring mistake that must
// surface at once, not as a control that silently has no native window.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "fake_widgetset.h"
#include "forms/edit.h"
#include "forms/ws/edit.h"
#include "forms/ws/label.h"
#include "forms/ws/registry.h"
#include "test_form.h"

namespace {

namespace ws = forms::ws;

class LabelOnly : public ws::WSLabel {
 public:
  void SetBounds(int, int, int, int) override {}
  void SetText(const std::string&) override {}
  void SetEnabled(bool) override {}
  void SetVisible(bool) override {}
  void SetFont(const ws::NativeFont&) override {}
  void SetAccessibleName(const std::string&) override {}
  void SetWordWrap(bool) override {}
};

TEST(PeerRegistryTest, AFactoryThatMakesAnotherFamilyFailsLoudly) {
  const fake::WidgetSet widgets;
  ws::RegisterPeer<ws::WSEdit>([](ws::EventSink&, ws::WSWinControl*, const ws::EditState&) {
    return std::make_unique<LabelOnly>();
  });
  TTestForm form;
  form.Load("object frm: TTestForm\n  object edA: TEdit\n  end\nend");
  auto* edit = dynamic_cast<forms::TEdit*>(form.FindComponent("edA"));
  ASSERT_NE(edit, nullptr);
  EXPECT_THROW(
      {
        form.HandleNeeded();
        edit->HandleNeeded();
      },
      std::logic_error);
}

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
    for (const std::type_index family :
         {std::type_index(typeid(ws::WSForm)), std::type_index(typeid(ws::WSMaskEdit))}) {
      EXPECT_EQ(ws::FindPeerFactory(family), nullptr);
    }
  }
  ws::RegisterPeers(fake::Factories());
  EXPECT_NE(ws::FindPeerFactory(typeid(ws::WSStatusBar)), nullptr);
  ws::ClearPeerFactories();
}

}  // namespace
