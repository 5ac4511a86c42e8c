// The controls the later windows need: radio groups under the arrow
// and Tab keys, a disabled edit, a status bar with a panel.
#include "forms/edit.h"
#include "forms/radiobutton.h"
#include "forms/statusbar.h"
#include "window_support.h"

namespace {

using forms::testing::FocusedControl;
using forms::testing::Key;
using forms::testing::PressKey;

// A window with what the loan and card windows use.
constexpr std::string_view kSampleLayout = R"(object frmSample: TfrmSample
  ClientWidth = 375
  ClientHeight = 146
  object edInput: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
    TabOrder = 0
  end
  object RadioButton1: TRadioButton
    Left = 8
    Top = 40
    Width = 100
    Height = 17
    Caption = 'yearly'
    Checked = True
    TabOrder = 1
  end
  object RadioButton2: TRadioButton
    Left = 8
    Top = 60
    Width = 100
    Height = 17
    Caption = 'monthly'
    TabOrder = 2
  end
  object RadioButton3: TRadioButton
    Left = 8
    Top = 80
    Width = 100
    Height = 17
    Caption = 'daily'
    TabOrder = 3
  end
  object edResult: TEdit
    Left = 120
    Top = 8
    Width = 100
    Height = 21
    Enabled = False
    Text = '88.85'
    TabOrder = 4
  end
  object StatusBar1: TStatusBar
    Height = 19
    Panels = <item Width = 50 end>
  end
end
)";

// Binds the layout's components to members, so the tests reach them by pointer. The pointers are
// null until LoadLayout has run in the constructor.
class TfrmSample : public forms::TForm {
 public:
  explicit TfrmSample(forms::TComponent* owner) : TForm(owner) {
    // The quoted names must match the object names in the layout; the members may differ, as with
    // RadioButton1 and radio1.
    LoadLayout(kSampleLayout,
               "sample.layout",
               {Field("edInput", edInput), Field("RadioButton1", radio1), Field("RadioButton2", radio2),
                Field("RadioButton3", radio3), Field("edResult", edResult),
                Field("StatusBar1", StatusBar1)});
  }
  std::string_view ClassName() const override { return "TfrmSample"; }

  forms::TEdit* edInput = nullptr;
  forms::TRadioButton* radio1 = nullptr;
  forms::TRadioButton* radio2 = nullptr;
  forms::TRadioButton* radio3 = nullptr;
  forms::TEdit* edResult = nullptr;
  forms::TStatusBar* StatusBar1 = nullptr;
};

class ControlsGuiTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Owned by the application, whose windows the base fixture destroys after each test, so
    // nothing is deleted here.
    form = new TfrmSample(&forms::Application());
    form->Show();
    // Lets the events of showing the window arrive before a test reads the focus.
    forms::testing::ProcessEvents();
  }
  TfrmSample* form = nullptr;
};

// The layout checks radio1. Down goes to radio2, Right to radio3, Right again round to radio1, and
// Up from there back round to radio3. Each arrow moves the check along with the focus.
TEST_F(ControlsGuiTest, ArrowKeysMoveWithinTheGroupAndCheck) {
  ASSERT_EQ(FocusedControl(), form->edInput);
  PressKey(Key::Tab);
  ASSERT_EQ(FocusedControl(), form->radio1);
  PressKey(Key::Down);
  EXPECT_EQ(FocusedControl(), form->radio2);
  EXPECT_TRUE(form->radio2->Checked());
  EXPECT_FALSE(form->radio1->Checked());
  PressKey(Key::Right);
  PressKey(Key::Right);  // wraps to the first
  EXPECT_TRUE(form->radio1->Checked());
  PressKey(Key::Up);
  EXPECT_TRUE(form->radio3->Checked());
  EXPECT_EQ(FocusedControl(), form->radio3);
}

TEST_F(ControlsGuiTest, TabStopsOnTheCheckedRadioButtonOnlyAndSkipsADisabledEdit) {
  // Checks the last button instead of the designed first, so that Tab must pass over radio1 and
  // radio2 to reach it.
  forms::testing::Click(*form->radio3);
  EXPECT_TRUE(form->radio3->Checked());
  EXPECT_FALSE(form->radio1->Checked());
  form->edInput->SetFocus();
  PressKey(Key::Tab);
  EXPECT_EQ(FocusedControl(), form->radio3);
  // Next in tab order is edResult (4), which is disabled, so the round starts again at edInput
  // (0).
  gui::PressKeyPastFrame(Key::Tab);  // the disabled result field is passed over
  EXPECT_EQ(FocusedControl(), form->edInput);
  // Going backwards also enters the group at its checked button.
  gui::PressKeyPastFrame(Key::ShiftTab);
  EXPECT_EQ(FocusedControl(), form->radio3);
}

TEST_F(ControlsGuiTest, AClickedRadioButtonShowsTheOnlyCheckMarkOfItsGroup) {
  // Starts with radio3 because radio1 is checked at first: in this order each click has to change
  // the check.
  for (forms::TRadioButton* clicked : {form->radio3, form->radio2, form->radio1}) {
    SCOPED_TRACE(clicked->Name());
    forms::testing::Click(*clicked);
    for (forms::TRadioButton* radio : {form->radio1, form->radio2, form->radio3}) {
      // Compares the mark on the native control as well as the component's own state, since either
      // could be right while the other lags behind.
      EXPECT_EQ(forms::testing::ShownChecked(*radio), radio == clicked) << radio->Name();
      EXPECT_EQ(radio->Checked(), radio == clicked) << radio->Name();
    }
  }
}

TEST_F(ControlsGuiTest, ADisabledEditOnlyDisplays) {
  EXPECT_FALSE(forms::testing::AcceptsInput(*form->edResult));
  forms::testing::Click(*form->edResult);
  EXPECT_NE(FocusedControl(), form->edResult);
  // Disabled stops the user, not the program: the new text must replace the layout's 88.85 on
  // screen.
  form->edResult->SetText("2.91");
  EXPECT_EQ(forms::testing::VisibleText(*form->edResult), "2.91");
}

TEST_F(ControlsGuiTest, TheStatusBarPanelShowsItsTextAlongTheBottom) {
  // With the layout's client area of 375 by 146 and a bar 19 high, this is left 0, top 127, width
  // 375, height 19.
  const forms::testing::Rect along{0, form->ClientHeight() - 19, form->ClientWidth(), 19};
  EXPECT_EQ(forms::testing::NativeBounds(*form->StatusBar1), along);
  EXPECT_EQ(forms::testing::VisibleText(*form->StatusBar1), "");
  // Index 0 exists because the layout declares one panel item. Its width of 50 must not shorten
  // the text read back below.
  form->StatusBar1->Panels()[0].SetText("You have enter the valid credit card number");
  EXPECT_EQ(forms::testing::VisibleText(*form->StatusBar1),
            "You have enter the valid credit card number");
  // The accessible name has to follow the panel's text, so that assistive technology gets the
  // message too.
  EXPECT_EQ(forms::testing::AccessibleName(*form->StatusBar1),
            "You have enter the valid credit card number");
}

}  // namespace
