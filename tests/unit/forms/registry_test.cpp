// The peer registry: a backend whose factory makes a peer of the wrong
// family is a wiring mistake that must surface where it happens, not as a
// control that silently has no native window.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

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

}  // namespace
