// A window moved to a monitor of another dpi: the peer says the scale
// changed, and auto-sized labels are measured again (the fake measures a
// wider character then), while fixed-size ones keep their designed size.
#include <gtest/gtest.h>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/label.h"
#include "test_form.h"

namespace {

class LabelScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TTestForm(&forms::Application());
    form->Load(R"(object frm: TTestForm
  ClientWidth = 200
  ClientHeight = 100
  object Grows: TLabel
    Left = 1
    Top = 2
    Width = 30
    Height = 13
    Caption = 'A longer name'
  end
  object Wraps: TLabel
    Left = 1
    Top = 20
    Width = 48
    Height = 13
    WordWrap = True
    Caption = 'A longer name'
  end
  object Fixed: TLabel
    Left = 1
    Top = 60
    Width = 30
    Height = 13
    AutoSize = False
    Caption = 'A longer name'
  end
end
)");
    form->Show();
  }
  void TearDown() override { forms::Application().Finalize(); }

  forms::TLabel& Label(const char* name) { return dynamic_cast<forms::TLabel&>(*form->FindComponent(name)); }

  fake::WidgetSet widgets;
  TTestForm* form = nullptr;
};

TEST_F(LabelScaleTest, AScaleChangeMeasuresAutoSizedLabelsAgain) {
  struct Case {
    const char* name;
    int width, height;  // at 6 pixels a character, then at 9
    int widerWidth, widerHeight;
  } const cases[] = {
      {"Grows", 78, 13, 117, 13},
      {"Wraps", 48, 26, 48, 39},  // keeps its width: 8 characters a line, then 5
      {"Fixed", 30, 13, 30, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Label(c.name).Width(), c.width);
    EXPECT_EQ(Label(c.name).Height(), c.height);
  }
  fake::CharWidth() = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::SinkOf(Label(c.name).Peer()).ScaleChanged();
    EXPECT_EQ(Label(c.name).Width(), c.widerWidth);
    EXPECT_EQ(Label(c.name).Height(), c.widerHeight);
  }
}

}  // namespace
