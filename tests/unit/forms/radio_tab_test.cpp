// Radio groups (one per parent, arrow keys, one tab stop) and the tab chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/radiobutton.h"
#include "test_form.h"

namespace {

using forms::ws::NavKey;

// One form with an edit, a group of three radio buttons and a button, at tab orders 0 to 4, the
// first radio button checked. The tests act on it as the program, by calling the controls, or as
// the user, through Sink.
class RadioTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TTestForm(&forms::Application());
    // Loading the checked RadioButton1 must not count as a click: TheUsersChoiceChecksAndClicks
    // finds one sender after one choice.
    form->Load(R"(object frm: TTestForm
  object edFirst: TEdit
    TabOrder = 0
  end
  object RadioButton1: TRadioButton
    Tag = 1
    TabOrder = 1
    Checked = True
    OnClick = Clicked
  end
  object RadioButton2: TRadioButton
    Tag = 2
    TabOrder = 2
    OnClick = Clicked
  end
  object RadioButton3: TRadioButton
    Tag = 3
    TabOrder = 3
    OnClick = Clicked
  end
  object btnLast: TButton
    TabOrder = 4
  end
end
)",
               {TTestForm::Field("edFirst", edit), TTestForm::Field("RadioButton1", radio1),
                TTestForm::Field("RadioButton2", radio2), TTestForm::Field("RadioButton3", radio3),
                TTestForm::Field("btnLast", last)});
    // Sink needs the controls' peers, which exist only once the form is shown.
    form->Show();
  }
  void TearDown() override { forms::Application().Finalize(); }

  forms::ws::EventSink& Sink(forms::TControl* control) { return fake::SinkOf(control->Peer()); }

  // Built before SetUp and destroyed after TearDown, so the fake widget set is there as long as
  // the form is in use.
  fake::WidgetSet widgets;
  TTestForm* form = nullptr;
  forms::TEdit* edit = nullptr;
  forms::TRadioButton* radio1 = nullptr;
  forms::TRadioButton* radio2 = nullptr;
  forms::TRadioButton* radio3 = nullptr;
  forms::TButton* last = nullptr;
};

TEST_F(RadioTabTest, CheckingOneUnchecksTheOthersOfItsParentOnly) {
  radio3->SetChecked(true);
  EXPECT_FALSE(radio1->Checked());
  EXPECT_FALSE(radio2->Checked());
  EXPECT_TRUE(radio3->Checked());

  // A second container is a second group.
  auto* panel = new forms::TWinControl(form);
  panel->SetParent(form);
  auto* other = new forms::TRadioButton(form);
  // The form is passed as owner to this button as well; only the parent differs, so the group
  // sizes 1 and 3 below show that the parent decides.
  other->SetParent(panel);
  other->SetChecked(true);
  EXPECT_TRUE(radio3->Checked());
  EXPECT_EQ(other->Group().size(), 1u);
  EXPECT_EQ(radio1->Group().size(), 3u);
}

TEST_F(RadioTabTest, TheUsersChoiceChecksAndClicks) {
  Sink(radio2).CheckedByUser();
  EXPECT_TRUE(radio2->Checked());
  EXPECT_FALSE(radio1->Checked());
  // radio1 loses its check here too, yet the form records radio2 alone as a sender.
  ASSERT_EQ(form->senders.size(), 1u);
  EXPECT_EQ(form->senders[0], radio2);
}

TEST_F(RadioTabTest, TabStopsOnlyOnTheCheckedRadioButton) {
  EXPECT_EQ(form->FindNextControl(edit, true), radio1);
  // radio2 and radio3 follow in the tab order but are unchecked, so the group is left in one step.
  EXPECT_EQ(form->FindNextControl(radio1, true), last);
  radio3->SetChecked(true);
  EXPECT_EQ(form->FindNextControl(edit, true), radio3);
  EXPECT_EQ(form->FindNextControl(last, false), radio3);
  // With none checked the first of the group is the stop.
  radio3->SetChecked(false);
  EXPECT_EQ(form->FindNextControl(edit, true), radio1);
  EXPECT_EQ(form->FindNextControl(last, false), radio1);
}

TEST_F(RadioTabTest, TheTabChainWrapsAndSkipsWhatCannotTakeTheFocus) {
  EXPECT_EQ(form->FindNextControl(nullptr, true), edit);
  EXPECT_EQ(form->FindNextControl(nullptr, false), last);
  EXPECT_EQ(form->FindNextControl(last, true), edit);
  EXPECT_EQ(form->FindNextControl(edit, false), last);
  // radio1 is still checked, so disabling it takes the whole group out: the enabled but unchecked
  // radio2 and radio3 do not stand in for it.
  radio1->SetEnabled(false);
  EXPECT_EQ(form->FindNextControl(edit, true), last);
  last->SetVisible(false);
  // No other stop is left, so the search comes round to the control it started from.
  EXPECT_EQ(form->FindNextControl(edit, true), edit);
  edit->SetTabStop(false);
  EXPECT_EQ(form->FindNextControl(nullptr, true), nullptr);
}

// Whether a Tab goes round: the place a window frame with a tab stop of
// its own (the browser's close button) ends the round.
TEST_F(RadioTabTest, WrapsAroundOnlyPastEitherEndOfTheTabOrder) {
  struct Case {
    forms::TWinControl* from;
    bool forward;
    bool wraps;
  };
  // The stops are edit, radio1 and last, so only Tab from last and Shift+Tab from edit go round.
  // Without a starting control there is no end to pass, and both directions answer false.
  const Case cases[] = {
      {last, true, true},    {edit, false, true},   {edit, true, false},
      {radio1, true, false}, {last, false, false},  {radio1, false, false},
      {nullptr, true, false}, {nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form->WrapsAround(c.from, c.forward), c.wraps)
        << (c.from != nullptr ? c.from->Name() : "none") << (c.forward ? " Tab" : " Shift+Tab");
  }
  // The one stop left goes round to itself.
  radio1->SetEnabled(false);
  last->SetVisible(false);
  EXPECT_TRUE(form->WrapsAround(edit, true));
  EXPECT_TRUE(form->WrapsAround(edit, false));
}

TEST_F(RadioTabTest, TabKeysFollowTheTabOrderSetAtRunTime) {
  // Moving last from 4 to 0 pushes the others up by one: edit goes from 0 to 1, radio3 from 3 to
  // 4.
  last->SetTabOrder(0);
  EXPECT_EQ(last->TabOrder(), 0);
  EXPECT_EQ(edit->TabOrder(), 1);
  EXPECT_EQ(radio3->TabOrder(), 4);
  edit->SetFocus();
  EXPECT_TRUE(Sink(edit).Navigate(NavKey::Tab));
  EXPECT_EQ(form->ActiveControl(), radio1);
  EXPECT_TRUE(Sink(radio1).Navigate(NavKey::ShiftTab));
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_TRUE(Sink(edit).Navigate(NavKey::ShiftTab));
  EXPECT_EQ(form->ActiveControl(), last);
  last->SetTabOrder(99);  // clamped to the end
  EXPECT_EQ(last->TabOrder(), 4);
}

TEST_F(RadioTabTest, ArrowKeysMoveWithinTheGroupAndCheck) {
  radio1->SetFocus();
  EXPECT_TRUE(Sink(radio1).Navigate(NavKey::Down));
  EXPECT_TRUE(radio2->Checked());
  EXPECT_FALSE(radio1->Checked());
  EXPECT_EQ(form->ActiveControl(), radio2);
  EXPECT_TRUE(Sink(radio2).Navigate(NavKey::Right));
  EXPECT_TRUE(radio3->Checked());
  // Past the end it wraps; a disabled button is passed over.
  radio1->SetEnabled(false);
  EXPECT_TRUE(Sink(radio3).Navigate(NavKey::Right));
  EXPECT_TRUE(radio2->Checked());
  // Up from radio2 meets the disabled radio1 and goes on round to radio3.
  EXPECT_TRUE(Sink(radio2).Navigate(NavKey::Up));
  EXPECT_TRUE(radio3->Checked());
  // One click for each of the four arrow moves: radio2, radio3, radio2, radio3.
  EXPECT_EQ(form->senders.size(), 4u);
  // Arrow keys mean nothing to other controls.
  EXPECT_FALSE(Sink(edit).Navigate(NavKey::Down));
}

}  // namespace

namespace {

// The peer is told which moves are the keyboard's, so that it can show
// them; the program's own moves are not.
TEST_F(RadioTabTest, KeyboardMovesReachThePeerAsKeyboardMoves) {
  struct Move {
    forms::TControl* from;
    NavKey key;
    const char* to;
    const char* call;
  };
  edit->SetFocus();
  // Each row starts where the one before it ended, so their order matters. The Up in the third row
  // checks radio1 again, which is then the button that Shift+Tab leaves for edFirst.
  const Move moves[] = {
      {edit, NavKey::Tab, "RadioButton1", "SetFocus(forward)"},
      {radio1, NavKey::Down, "RadioButton2", "SetFocus(forward)"},
      {radio2, NavKey::Up, "RadioButton1", "SetFocus(backward)"},
      {radio1, NavKey::ShiftTab, "edFirst", "SetFocus(backward)"},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.to);
    // Cleared for each move, so that what is found below was sent because of this key.
    fake::Log().clear();
    EXPECT_TRUE(Sink(move.from).Navigate(move.key));
    const std::vector<std::string> calls = fake::CallsOf(move.to);
    // A search, not an exact list, so other calls to the same peer during the move do not matter.
    EXPECT_NE(std::find(calls.begin(), calls.end(), move.call), calls.end());
  }
  fake::Log().clear();
  last->SetFocus();
  EXPECT_EQ(fake::CallsOf("btnLast"), std::vector<std::string>{"SetFocus()"});
}

}  // namespace
