// Each native control is made once, from its component's whole state, when
// its window is first shown: the recording widget set sees one Create per
// control and no call that sets again what Create already said (only the
// window's showing and the first focus follow).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/button.h"
#include "forms/label.h"
#include "forms/maskedit.h"
#include "test_form.h"

namespace {

using fake::CallsOf;
using Calls = std::vector<std::string>;

// One control of each family, each with state that differs from the
// defaults, set through the layout and before any peer exists.
constexpr const char* kEveryFamily = R"(object frm: TTestForm
  Caption = 'Card'
  ClientWidth = 300
  ClientHeight = 120
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 30
    Height = 13
    Caption = 'Card number'
    FocusControl = edCard
  end
  object Note: TLabel
    Left = 8
    Top = 30
    Width = 48
    Height = 13
    WordWrap = True
    Caption = 'A longer name'
  end
  object edCard: TMaskEdit
    Left = 8
    Top = 50
    Width = 154
    Height = 21
    EditMask = '0000;1;_'
    PrivateCopy = True
    Text = '12'
  end
  object Button1: TButton
    Left = 200
    Top = 48
    Width = 75
    Height = 25
    Caption = 'Check'
    Enabled = False
    Font.Style = [fsBold]
  end
  object Hidden: TButton
    Caption = 'Later'
    Visible = False
  end
  object rbA: TRadioButton
    Left = 8
    Top = 80
    Width = 60
    Height = 17
    Caption = 'A'
  end
  object rbB: TRadioButton
    Left = 80
    Top = 80
    Width = 60
    Height = 17
    Caption = 'B'
    Checked = True
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Width = 50
        Text = 'Ready'
      end>
  end
end
)";

class PeerCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TTestForm(&forms::Application());
    form->Load(kEveryFamily);
  }
  void TearDown() override { forms::Application().Finalize(); }

  fake::WidgetSet widgets;
  TTestForm* form = nullptr;
};

TEST_F(PeerCreationTest, EachPeerIsMadeOnceWithItsWholeStateAndNotAdjustedAfterwards) {
  const struct {
    const char* name;
    Calls calls;
  } expected[] = {
      // Created hidden with its frame and client size; then shown.
      {"frm", {"Create(0,0,300,120|Card|MS Sans Serif,11|Card|enabled hidden|fixed)", "Show()"}},
      // Auto-sized before it is made: 11 characters of 6 pixels.
      {"Label1", {"Create(8,8,66,13|Card number|MS Sans Serif,11|Card number|enabled visible)"}},
      // Wrapped: keeps its width, two lines.
      {"Note", {"Create(8,30,48,26|A longer name|MS Sans Serif,11|A longer name|enabled visible|wrap)"}},
      // Named by its label, showing the mask, reporting, private; the first
      // in the tab order takes the focus once shown.
      {"edCard",
       {"Create(8,50,154,21|12__|MS Sans Serif,11|Card number|enabled visible|12__@0-0 private reporting)",
        "SetFocus()"}},
      {"Button1", {"Create(200,48,75,25|Check|MS Sans Serif,11,bold|Check|disabled visible)"}},
      {"Hidden", {"Create(0,0,0,0|Later|MS Sans Serif,11|Later|enabled hidden)"}},
      {"rbA", {"Create(8,80,60,17|A|MS Sans Serif,11|A|enabled visible|unchecked)"}},
      {"rbB", {"Create(80,80,60,17|B|MS Sans Serif,11|B|enabled visible|checked)"}},
      // Along the bottom edge, named by its panels.
      {"StatusBar1", {"Create(0,101,300,19||MS Sans Serif,11|Ready|enabled visible|[Ready:50])"}},
  };
  form->Show();
  for (const auto& control : expected) {
    SCOPED_TRACE(control.name);
    EXPECT_EQ(CallsOf(control.name), control.calls);
  }
}

// A window shown centred says so when it is made, so that it can be made in
// its place.
TEST_F(PeerCreationTest, AWindowShownCentredIsMadeKnowingIt) {
  auto* centred = new TTestForm(&forms::Application());
  centred->Load(R"(object frmCentred: TTestForm
  Caption = 'Centred'
  ClientWidth = 200
  ClientHeight = 100
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Position = poDesktopCenter
end
)");
  centred->Show();
  EXPECT_EQ(CallsOf("frmCentred"),
            (Calls{"Create(0,0,200,100|Centred|MS Sans Serif,11|Centred|enabled hidden|fixed,centred)",
                   "Show(centre)"}));
}

// A control put on a window that is already shown is made at once, whole.
TEST_F(PeerCreationTest, AControlPutOnAShownWindowIsMadeWhole) {
  form->Show();
  fake::Log().clear();
  auto* added = new forms::TButton(form);
  added->SetName("Added");
  added->SetBounds(10, 20, 75, 25);
  added->SetCaption("More");
  EXPECT_TRUE(fake::Log().empty());
  added->SetParent(form);
  EXPECT_EQ(CallsOf("Added"), Calls{"Create(10,20,75,25|More|MS Sans Serif,11|More|enabled visible)"});
}

// After creation each change is one call of its own, and only a change.
TEST_F(PeerCreationTest, LaterChangesAreSentOneByOne) {
  form->Show();
  auto* field = dynamic_cast<forms::TMaskEdit*>(form->FindComponent("edCard"));
  auto* note = dynamic_cast<forms::TLabel*>(form->FindComponent("Note"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(note, nullptr);
  fake::Log().clear();
  field->SetPrivateCopy(false);
  note->SetWordWrap(false);  // one line again: the label grows to its text
  EXPECT_EQ(CallsOf("edCard"), Calls{"SetPrivateCopy(0)"});
  EXPECT_EQ(CallsOf("Note"), (Calls{"SetWordWrap(0)", "SetBounds(8,30,78,13)"}));
}

}  // namespace
