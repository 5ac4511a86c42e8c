// Controls and forms against the recording widget set: later changes sent to
// the peer, the user's actions coming back, modal showing, status bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/label.h"
#include "forms/statusbar.h"
#include "forms/testing.h"
#include "test_form.h"

namespace {

using forms::testing::MessageRecorder;

using fake::CallsOf;

// Each test starts with a form that is loaded but not shown, so it decides itself when the peers
// are made. The application owns the form, and Finalize destroys it while the fake widget set, a
// member of the fixture, still exists. The three control pointers are filled in by Load and are
// valid only as long as the form.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TTestForm(&forms::Application());
    // The status bar is deliberately given a place that its alignment must override. The label has
    // no FocusControl, so the edit is not named by it.
    form->Load(R"(object frm: TTestForm
  ClientWidth = 375
  ClientHeight = 146
  object Label1: TLabel
    Left = 1
    Top = 2
    Width = 30
    Height = 13
    Caption = 'Name'
  end
  object edName: TEdit
    Left = 40
    Top = 2
    Width = 100
    Height = 21
    MaxLength = 16
  end
  object Button1: TButton
    Caption = 'Go'
    OnClick = Clicked
  end
  object StatusBar1: TStatusBar
    Left = 5
    Top = 5
    Width = 10
    Height = 19
    Panels = <item Width = 50 end>
  end
end
)",
               {TTestForm::Field("edName", edit), TTestForm::Field("Button1", button),
                TTestForm::Field("StatusBar1", bar)});
  }
  void TearDown() override { forms::Application().Finalize(); }

  fake::WidgetSet widgets;
  TTestForm* form = nullptr;
  forms::TEdit* edit = nullptr;
  forms::TButton* button = nullptr;
  forms::TStatusBar* bar = nullptr;
};

// Before showing, setters only change the component. Showing then makes the peer in one call that
// carries bounds, text, font, accessible name, state and maximum length, so no separate SetText
// follows. From then on each change is sent on its own. No label points at this edit, so its
// accessible name is the component's name, edName.
TEST_F(ControlsTest, StateSetBeforeThePeerExistsIsWhatThePeerIsMadeWith) {
  edit->SetText("typed early");
  EXPECT_TRUE(fake::Log().empty());  // nothing native yet
  form->Show();
  EXPECT_EQ(CallsOf("edName"),
            (std::vector<std::string>{
                "Create(40,2,100,21|typed early|MS Sans Serif,11|edName|enabled visible|maxLength=16)",
                "SetFocus()"}));  // the first in the tab order
  fake::Log().clear();
  edit->SetText("later");
  edit->SetEnabled(false);
  EXPECT_EQ(CallsOf("edName"), (std::vector<std::string>{"SetText(later)", "SetEnabled(0)"}));
}

// An edit is named by its label, not its text: a new result (each click of a
// conversion) must not tell screen readers its name changed. A caption is
// the name, so a new caption is told once.
TEST_F(ControlsTest, TheAccessibleNameGoesToThePeerOnlyWhenItChanges) {
  form->Show();
  fake::Log().clear();
  // The last text repeats the first one, but each differs from the text before it, so all three
  // are sent.
  for (const char* text : {"1", "25.4", "1"}) edit->SetText(text);
  EXPECT_EQ(CallsOf("edName"),
            (std::vector<std::string>{"SetText(1)", "SetText(25.4)", "SetText(1)"}));
  button->SetCaption("Run");
  button->SetCaption("Go on");
  EXPECT_EQ(CallsOf("Button1"),
            (std::vector<std::string>{"SetText(Run)", "SetAccessibleName(Run)", "SetText(Go on)",
                                      "SetAccessibleName(Go on)"}));
  fake::Log().clear();
  // Without a parent the edit gives up its peer. Back on the visible form it gets a new one, made
  // from the state it kept, including the last text "1".
  edit->SetParent(nullptr);
  edit->SetParent(form);  // a new peer is made with the name
  EXPECT_EQ(CallsOf("edName"), (std::vector<std::string>{"Create(40,2,100,21|1|MS Sans Serif,11|edName|"
                                                         "enabled visible|maxLength=16)"}));
}

// The fake widget set measures 6 pixels a character and 13 a line.
TEST_F(ControlsTest, AnAutoSizedLabelTakesTheSizeItsTextNeedsAndTheNativeLabelThatSize) {
  struct Case {
    const char* text;
    bool autoSize, wordWrap;
    int width, height;
  };
  // The label starts 30 wide. "Name" needs 4 * 6 = 24 and fits, while the longer text needs 13 * 6
  // = 78. Wrapped at 30 pixels there is room for 5 characters a line, which makes 3 lines, or 3 *
  // 13 = 39 pixels.
  const Case cases[] = {
      {"Name", true, false, 30, 13},               // fits: stays as designed
      {"A longer name", true, false, 78, 13},      // grows to its text
      {"A longer name", true, true, 30, 39},       // wraps: keeps the width, grows down
      {"A longer name", false, false, 30, 13},     // not auto-sized: as designed
      {"A longer name", false, true, 30, 13},
  };
  auto* label = dynamic_cast<forms::TLabel*>(form->FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(c.autoSize ? " auto" : "") + (c.wordWrap ? " wrap" : ""));
    // The label is shared by the cases, so it is put back to a known state first. The caption is
    // emptied before the bounds are set, so that the previous case's text cannot stretch the label
    // again.
    label->SetAutoSize(true);
    label->SetWordWrap(false);
    label->SetCaption("");
    label->SetBounds(1, 2, 30, 13);
    label->SetWordWrap(c.wordWrap);
    label->SetAutoSize(c.autoSize);
    // The log now holds only what the new caption causes.
    fake::Log().clear();
    label->SetCaption(c.text);
    EXPECT_EQ(label->Width(), c.width);
    EXPECT_EQ(label->Height(), c.height);
    const std::string bounds = "SetBounds(1,2," + std::to_string(c.width) + "," + std::to_string(c.height) + ")";
    const auto calls = CallsOf("Label1");
    // A size equal to the designed one needs no SetBounds, so the call is looked for only where
    // the size changed. It may stand anywhere among the calls, since the text is sent too.
    if (c.width != 30 || c.height != 13) {
      EXPECT_NE(std::find(calls.begin(), calls.end(), bounds), calls.end());
    }
  }
}

// The sink is the way back from the peer to the control. An edit's new text is stored without
// being sent out again, and a click runs the handler that the layout bound to OnClick, with the
// button as sender.
TEST_F(ControlsTest, TheUsersActionsComeBackThroughTheSink) {
  form->Show();
  fake::Log().clear();
  fake::SinkOf(edit->Peer()).TextEdited("abc");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_TRUE(fake::Log().empty());  // the peer already shows it

  fake::SinkOf(button->Peer()).Clicked();
  ASSERT_EQ(form->senders.size(), 1u);
  EXPECT_EQ(form->senders[0], button);
}

// The exception must not travel through the sink into native code. It is turned into an error
// report, where the text gets its full stop, and the form stays usable.
TEST_F(ControlsTest, AHandlersExceptionIsReportedAndTheNextEventStillRuns) {
  MessageRecorder recorder;
  form->Show();
  button->OnClick = [](forms::TObject*) { throw std::out_of_range("No such thing"); };
  fake::SinkOf(button->Peer()).Clicked();
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text, "No such thing.");
  fake::SinkOf(edit->Peer()).TextEdited("still alive");
  EXPECT_EQ(edit->Text(), "still alive");
}

// ShowModal does not return until the showing ends, so the checks made during it sit in a hook
// that has to be set beforehand. Closing without a result counts as mrCancel.
TEST_F(ControlsTest, AModalShowingEndsByCloseAndLeavesTheFormHidden) {
  bool hookRan = false;
  forms::testing::OnNextModal([&](forms::TForm& shown) {
    hookRan = true;
    EXPECT_EQ(&shown, form);
    EXPECT_TRUE(shown.Modal());
    EXPECT_TRUE(shown.Visible());
    // A form that is already being shown modally refuses a second showing, and the first one goes
    // on undisturbed.
    EXPECT_THROW(shown.ShowModal(), forms::EInvalidOperation);
    fake::SinkOf(shown.Peer()).CloseRequested();  // the title bar's close
  });
  EXPECT_EQ(form->ShowModal(), forms::mrCancel);
  EXPECT_TRUE(hookRan);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Modal());
  EXPECT_EQ(form->Owner(), &forms::Application());  // closed, not destroyed
  // This form was made with new and not through CreateForm, so it is not the main form and closing
  // it does not end the program.
  EXPECT_FALSE(forms::Application().Terminated());
}

// The native windows live only as long as the showing, the components live on. What the user typed
// is kept in the edit and goes into the peer made for the next showing.
TEST_F(ControlsTest, AClosedWindowGivesItsNativeWindowBackAndKeepsItsState) {
  forms::testing::OnNextModal([&](forms::TForm& shown) {
    fake::SinkOf(edit->Peer()).TextEdited("typed");
    shown.Close();
  });
  form->ShowModal();
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  EXPECT_EQ(edit->Text(), "typed");

  fake::Log().clear();
  forms::testing::OnNextModal([&](forms::TForm& shown) {
    EXPECT_TRUE(edit->HandleAllocated());
    shown.Close();
  });
  form->ShowModal();
  // The first call has to be Create with the typed text, which shows that the peer is new and not
  // the old one shown again.
  EXPECT_EQ(CallsOf("edName").front(),
            "Create(40,2,100,21|typed|MS Sans Serif,11|edName|enabled visible|maxLength=16)");
}

// Setting a result is enough to end the showing. No Close is needed, and ShowModal returns that
// very value.
TEST_F(ControlsTest, ANonZeroModalResultEndsTheShowing) {
  forms::testing::OnNextModal([](forms::TForm& shown) { shown.SetModalResult(forms::mrOk); });
  EXPECT_EQ(form->ShowModal(), forms::mrOk);
  // The hook was for one showing only.
  EXPECT_FALSE(forms::Application().OnModalShown);
}

// The bar ignores its designed left, top and width and keeps only its height: 146 - 19 = 127 for
// the top, and the full client width of 375. When the client height becomes 200, the top moves to
// 200 - 19 = 181. This works before any peer exists.
TEST_F(ControlsTest, TheStatusBarLiesAlongTheBottomEdge) {
  EXPECT_EQ(bar->Left(), 0);
  EXPECT_EQ(bar->Top(), 127);
  EXPECT_EQ(bar->Width(), 375);
  EXPECT_EQ(bar->Height(), 19);
  form->SetClientHeight(200);
  form->SetClientWidth(400);
  EXPECT_EQ(bar->Top(), 181);
  EXPECT_EQ(bar->Width(), 400);
}

// A change to one panel sends the whole list again, each panel as text and width. The 50 comes
// from the layout.
TEST_F(ControlsTest, StatusPanelsAreReplayedWhenTheyChange) {
  form->Show();
  fake::Log().clear();
  bar->Panels()[0].SetText("You have enter the valid credit card number");
  EXPECT_EQ(CallsOf("StatusBar1").front(),
            "SetPanels([You have enter the valid credit card number:50])");
  bar->Panels().Add().SetWidth(80);
  EXPECT_EQ(bar->Panels().Count(), 2);
  // Valid indexes run from 0 to Count() - 1, so with two panels both 2 and -1 are refused.
  EXPECT_THROW(bar->Panels()[2], std::out_of_range);
  EXPECT_THROW(bar->Panels()[-1], std::out_of_range);
}

// A bar without panels shows its text as its one panel: the peer gets that
// panel, when made and on every change, and is never given the text itself.
TEST_F(ControlsTest, ABarWithoutPanelsSendsItsTextAsItsOnePanel) {
  // The layout's panel is removed before showing, so that the peer is made from the text alone.
  bar->Panels().Clear();
  bar->SetText("Ready");
  form->Show();
  EXPECT_EQ(CallsOf("StatusBar1"),
            std::vector<std::string>{
                "Create(0,127,375,19|Ready|MS Sans Serif,11|Ready|enabled visible|[Ready:0])"});
  // The steps build on one another. Adding a panel and setting its text are two changes and send
  // two lists, the first with an empty panel of the default width 50. Text set while panels exist
  // sends nothing but is remembered, and it appears when the panels are cleared.
  const struct {
    const char* step;
    std::function<void()> change;
    std::vector<std::string> calls;
  } steps[] = {
      {"new text", [&] { bar->SetText("Done"); },
       {"SetPanels([Done:0])", "SetAccessibleName(Done)"}},
      {"a panel of its own", [&] { bar->Panels().Add().SetText("Checked"); },
       {"SetPanels([:50])", "SetAccessibleName()", "SetPanels([Checked:50])",
        "SetAccessibleName(Checked)"}},
      {"text while it has panels", [&] { bar->SetText("Hidden"); }, {}},
      {"panels gone", [&] { bar->Panels().Clear(); },
       {"SetPanels([Hidden:0])", "SetAccessibleName(Hidden)"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    fake::Log().clear();
    step.change();
    EXPECT_EQ(CallsOf("StatusBar1"), step.calls);
  }
}

// Trying to focus a disabled control is an error and not silently ignored. CanFocus lets a caller
// ask first.
TEST_F(ControlsTest, ADisabledEditCannotTakeTheFocus) {
  edit->SetEnabled(false);
  EXPECT_FALSE(edit->CanFocus());
  EXPECT_THROW(edit->SetFocus(), forms::EInvalidOperation);
  edit->SetEnabled(true);
  edit->SetFocus();  // before showing: remembered as the active control
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_TRUE(edit->Focused());
}

// The form refers to a control in several places: as the active control, among its components and
// in the tab order. All of them must let go when the control is deleted. Only the button is left
// in the tab order, as labels and status bars do not take part in it.
TEST_F(ControlsTest, DestroyingTheActiveControlClearsIt) {
  edit->SetFocus();
  delete edit;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(form->FindComponent("edName"), nullptr);
  EXPECT_EQ(form->TabList().size(), 1u);
}

}  // namespace
