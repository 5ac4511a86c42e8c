// The layout reader: what a layout builds, and how a faulty one is refused
// with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/label.h"
#include "forms/layout.h"
#include "forms/statusbar.h"
#include "fake_widgetset.h"
#include "test_form.h"

namespace {

// Most of the tests below read this one window. Its tab orders deliberately differ from the order
// of creation, only the label has a font setting of its own, and the doubled quote in the caption
// stands for a single one. Everything between the raw string's delimiters is input for the reader,
// so a remark added there has to follow the layout's own syntax.
constexpr std::string_view kWindow = R"(object frmTest: TTestForm
  Caption = 'It''s a test'
  ClientWidth = 300
  ClientHeight = 200
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Position = poDesktopCenter
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object Label1: TLabel // comments run to the end of the line
    Left = 10
    Top = 5
    Width = 100
    Height = 13
    Caption = 'Heading'
    Font.Style = [fsBold]
  end
  object ButtonC: TButton
    Tag = -7
    TabOrder = 2
    Caption = 'C'
    OnClick = Clicked
  end
  object EditA: TEdit
    TabOrder = 0
    Text = 'café'
    Enabled = False
  end
  object ButtonB: TBitBtn
    TabOrder = 1
  end
  object StatusBar1: TStatusBar
    Height = 19
    Panels = <
      item
        Width = 50
      end
      item
        Text = 'second'
      end>
  end
end
)";

// The form is never shown, so no widget set is needed. Components are numbered in the order of the
// text, whatever their TabOrder says, and the form is both owner and parent of each.
TEST(Layout, BuildsTheWindowInCreationOrder) {
  TTestForm form;
  forms::TEdit* edit = nullptr;
  forms::TLabel* label = nullptr;
  // Load looks up each field by its component's name and sets the pointer. Fields are optional:
  // the other three components are simply not asked for.
  form.Load(kWindow, {TTestForm::Field("EditA", edit), TTestForm::Field("Label1", label)});

  EXPECT_EQ(form.Name(), "frmTest");
  EXPECT_EQ(form.Caption(), "It's a test");
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 200);
  EXPECT_EQ(form.BorderStyle(), forms::TBorderStyle::bsSingle);
  EXPECT_EQ(form.BorderIcons(),
            (forms::TBorderIcons{forms::TBorderIcon::biSystemMenu, forms::TBorderIcon::biMinimize}));
  EXPECT_EQ(form.Position(), forms::TPosition::poDesktopCenter);

  ASSERT_EQ(form.ComponentCount(), 5);
  const char* order[] = {"Label1", "ButtonC", "EditA", "ButtonB", "StatusBar1"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(form.Components(i)->Name(), order[i]);
    // The unchecked cast is valid because each component in this layout is a control.
    EXPECT_EQ(static_cast<forms::TControl*>(form.Components(i))->Parent(), &form);
  }
  EXPECT_EQ(form.Components(3)->ClassName(), "TBitBtn");
  ASSERT_EQ(label, form.Components(0));
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Width(), 100);
  EXPECT_EQ(label->Caption(), "Heading");
  ASSERT_EQ(edit, form.Components(2));
  EXPECT_EQ(edit->Text(), "café");
  EXPECT_FALSE(edit->Enabled());
  EXPECT_EQ(form.Components(1)->Tag(), -7);
}

// Giving one part of a font is enough to detach a control from its parent's font. The label sets
// only the style, and its name and height are taken over from the form at -11. A later change of
// the form's font therefore reaches the button but not the label.
TEST(Layout, FontsAreInheritedUnlessALayoutGivesOne) {
  TTestForm form;
  form.Load(kWindow);
  const auto* label = static_cast<forms::TControl*>(form.FindComponent("Label1"));
  const auto* button = static_cast<forms::TControl*>(form.FindComponent("ButtonC"));
  EXPECT_FALSE(label->ParentFont());
  EXPECT_EQ(label->Font().Name, "MS Sans Serif");
  EXPECT_EQ(label->Font().Height, -11);
  EXPECT_EQ(label->Font().Style, std::set<forms::TFontStyle>{forms::TFontStyle::fsBold});
  EXPECT_TRUE(button->ParentFont());

  // A font is changed as a whole: copy it, alter the copy and set it again.
  forms::TFont bigger = form.Font();
  bigger.Height = -20;
  form.SetFont(bigger);
  EXPECT_EQ(button->Font().Height, -20);
  EXPECT_EQ(label->Font().Height, -11);
}

// ButtonC asks for place 2 when it is still the only control in the tab order, a place that does
// not exist yet. The orders can therefore be applied only once the whole window has been read. The
// result is EditA, ButtonB, ButtonC.
TEST(Layout, TabOrderIsSettledAfterReadingAndEventsAreBound) {
  TTestForm form;
  form.Load(kWindow);
  const auto tabList = form.TabList();
  ASSERT_EQ(tabList.size(), 3u);
  EXPECT_EQ(tabList[0]->Name(), "EditA");
  EXPECT_EQ(tabList[1]->Name(), "ButtonB");
  EXPECT_EQ(tabList[2]->Name(), "ButtonC");
  EXPECT_EQ(tabList[2]->TabOrder(), 2);

  auto* button = static_cast<forms::TButton*>(form.FindComponent("ButtonC"));
  // Click runs the handler directly, without a peer. The name Clicked in the layout was bound to
  // the form's handler, which records the sender.
  button->Click();
  ASSERT_EQ(form.senders.size(), 1u);
  EXPECT_EQ(form.senders[0], button);
}

// Each item becomes a panel in the order of the text. The first gives only a width and the second
// only a text.
TEST(Layout, StatusPanelsComeFromTheCollection) {
  TTestForm form;
  form.Load(kWindow);
  const auto* bar = static_cast<forms::TStatusBar*>(form.FindComponent("StatusBar1"));
  ASSERT_EQ(bar->Panels().Count(), 2);
  EXPECT_EQ(bar->Panels()[0].Width(), 50);
  EXPECT_EQ(bar->Panels()[1].Text(), "second");
}

// A faulty layout and the complete message expected for it, with file and line.
struct BadLayout {
  const char* text;
  const char* message;
};

TEST(Layout, FaultsAreReportedWithFileAndLine) {
  const BadLayout cases[] = {
      {"object f: TTestForm\n  object X: TNoSuchThing\n  end\nend", "test.layout:2: unknown class TNoSuchThing"},
      {"object f: TTestForm\n\n  Colour = 5\nend", "test.layout:3: unknown property Colour of TTestForm"},
      {"object f: TTestForm\n  object B: TButton\n    OnClick = NoSuchHandler\n  end\nend",
       "test.layout:3: no published handler NoSuchHandler"},
      {"object f: TTestForm\n  object B: TButton\n    Left = 'ten'\n  end\nend",
       "test.layout:3: an integer expected"},
      {"object f: TTestForm\n  Caption = 12\nend", "test.layout:2: a quoted string expected"},
      {"object f: TTestForm\n  Caption = 'open\nend", "test.layout:2: unterminated string"},
      {"object f: TTestForm\n  Enabled = Yes\nend", "test.layout:2: True or False expected"},
      {"object f: TTestForm\n  BorderStyle = bsDialog\nend", "test.layout:2: unknown border style bsDialog"},
      {"object f: TTestForm\n  Width = 300\nend", "test.layout:2: unknown property Width of TTestForm"},
      {"object f: TTestForm\n  object L: TLabel\n    object B: TButton\n    end\n  end\nend",
       "test.layout:3: TLabel cannot hold controls"},
      {"object f: TTestForm\n  object A: TButton\n  end\n  object a: TEdit\n  end\nend",
       "test.layout:4: A component named a already exists"},
      {"object f: TTestForm\n  Left 5\nend", "test.layout:2: \"=\" expected"},
      {"object f: TTestForm\n  Tag = 99999999999999999999\nend", "test.layout:2: integer out of range"},
      {"object f: TTestForm\n  object B: TButton\n    Left = 99999999999\n  end\nend",
       "test.layout:3: integer out of range"},
      {"object f: TTestForm\n  Tag = 1\n", "test.layout:3: \"end\" expected"},
      {"object f: TTestForm\nend\nend", "test.layout:3: text after the outer object's end"},
      {"object f: TForm\nend", "test.layout:1: the outer object is a TForm, not a TTestForm"},
      {"object f: TTestForm\n  Tag = 1 ;\nend", "test.layout:2: unexpected character \";\""},
      {"object f: TTestForm\n  object S: TStatusBar\n    Panels = <item Colour = 1 end>\n  end\nend",
       "test.layout:3: unknown property Colour of a status panel"},
      {"", "test.layout:1: \"object\" expected"},
      {"object f: TTestForm\n  object L: TLabel\n    FocusControl = edGone\n  end\nend",
       "test.layout:3: FocusControl of L names no control: edGone"},
  };
  for (const BadLayout& bad : cases) {
    SCOPED_TRACE(bad.text);
    // Each case gets a new form, because a refused layout may already have built part of its
    // window.
    TTestForm form;
    try {
      form.Load(bad.text);
      // This is reached only when Load did not throw, so a fault that slips through does not pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const forms::ELayoutError& e) {
      EXPECT_EQ(e.Message(), bad.message);
    }
  }
}

// A label names its control through FocusControl, and its caption becomes that control's
// accessible name. The reference can point forward because it is resolved after the whole layout
// has been read.
TEST(Layout, AnEditIsAnnouncedByTheLabelThatNamesIt) {
  // The label comes first and names a field the layout creates after it.
  fake::WidgetSet widgets;
  // The form is declared after the widget set and so is destroyed before it.
  TTestForm form;
  form.Load(R"(object f: TTestForm
  object Label1: TLabel
    Caption = 'Principal'
    FocusControl = edPrincipal
  end
  object edPrincipal: TEdit
  end
  object edOther: TEdit
  end
end)");
  auto* label = dynamic_cast<forms::TLabel*>(form.FindComponent("Label1"));
  auto* named = dynamic_cast<forms::TEdit*>(form.FindComponent("edPrincipal"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(label->FocusControl(), named);
  fake::Log().clear();
  form.Show();
  // The accessible name stands between bars in the Create call. The edit with a label gets the
  // caption, and the other one falls back to its component name.
  EXPECT_NE(fake::CallsOf("edPrincipal").front().find("|Principal|"), std::string::npos);
  EXPECT_NE(fake::CallsOf("edOther").front().find("|edOther|"), std::string::npos);
  fake::Log().clear();
  // The name is not copied once and for all: a new caption on the label is passed on to the peer
  // of the control it names.
  label->SetCaption("Amount");
  const auto& log = fake::Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "edPrincipal.SetAccessibleName(Amount)"), log.end());
  form.Hide();
}

// A layout nested a thousand levels deep must end in an ordinary layout error. If the reader
// followed any depth by recursion, its input would decide how much stack it uses.
TEST(Layout, DeepNestingIsRefusedNotRecursedInto) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "object a" + std::to_string(i) + ": TTestForm\n";
  TTestForm form;
  EXPECT_THROW(form.Load(text), forms::ELayoutError);
}

// Fields are matched after the text has been read, so these messages name the file but no line.
// The first case finds no component at all. The second finds a button where the field is a pointer
// to TEdit, which must be refused, since a pointer of the wrong class would be unusable.
TEST(Layout, FieldsMustFindTheirComponentOfTheirClass) {
  constexpr std::string_view text = "object f: TTestForm\n  object Button1: TButton\n  end\nend";
  const struct {
    const char* field;
    const char* message;
  } cases[] = {
      {"edFrom", "test.layout: no component edFrom for its field"},
      {"Button1", "test.layout: Button1 is a TButton, not the field's class"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TTestForm form;
    forms::TEdit* edit = nullptr;
    try {
      form.Load(text, {TTestForm::Field(c.field, edit)});
      ADD_FAILURE() << "accepted";
    } catch (const forms::ELayoutError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// One owner cannot hold two components of the same name, so a window loaded again gets a numbered
// name and is not refused. The number is the lowest free one: after frmTool_1 is deleted, the next
// window takes that name although frmTool_2 is in use.
TEST(Layout, ASecondInstanceOfAWindowTakesTheNextFreeName) {
  forms::TComponent owner(nullptr);
  constexpr std::string_view text = "object frmTool: TTestForm\nend";
  auto* first = new TTestForm(&owner);
  first->Load(text);
  auto* second = new TTestForm(&owner);
  second->Load(text);
  auto* third = new TTestForm(&owner);
  third->Load(text);
  EXPECT_EQ(first->Name(), "frmTool");
  EXPECT_EQ(second->Name(), "frmTool_1");
  EXPECT_EQ(third->Name(), "frmTool_2");
  delete second;
  auto* fourth = new TTestForm(&owner);
  fourth->Load(text);
  EXPECT_EQ(fourth->Name(), "frmTool_1");
}

// The name a class is registered under and the one ClassName returns are written separately and
// have to agree.
TEST(Layout, EveryControlClassOfTheLibraryIsKnownByItsOwnName) {
  for (const char* name :
       {"TLabel", "TEdit", "TButton", "TBitBtn", "TRadioButton", "TStatusBar", "TMaskEdit"}) {
    SCOPED_TRACE(name);
    // With no owner given, nobody else deletes the component, so the test holds it itself.
    const std::unique_ptr<forms::TComponent> component(forms::CreateComponentOfClass(name, nullptr));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->ClassName(), name);
  }
}

// A class from outside the library needs three things to be used in a layout: the inherited
// constructors, its own ClassName and a registration made before the layout is read.
TEST(Layout, NewClassesRegisterThemselves) {
  class TFancyButton : public forms::TButton {
   public:
    using TButton::TButton;
    std::string_view ClassName() const override { return "TFancyButton"; }
  };
  forms::RegisterClass<TFancyButton>("TFancyButton");
  TTestForm form;
  // The field has the new class's own type, so filling it proves that the reader made a
  // TFancyButton and not a plain TButton.
  TFancyButton* fancy = nullptr;
  form.Load("object f: TTestForm\n  object Fancy1: TFancyButton\n  end\nend",
            {TTestForm::Field("Fancy1", fancy)});
  EXPECT_NE(fancy, nullptr);
}

}  // namespace
