// The masked field's cut is one report: the field empties the selection by
// its mask's rules and answers with the text, which the peer only puts on
// the clipboard (marked private for a private field).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/maskedit.h"
#include "test_form.h"

namespace {

using fake::CallsOf;
using Calls = std::vector<std::string>;

class MaskEditCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TTestForm(&forms::Application());
    form->Load(R"(object frm: TTestForm
  object edDate: TMaskEdit
    EditMask = '00-00;1;_'
    PrivateCopy = True
  end
end
)",
               {TTestForm::Field("edDate", field)});
    form->Show();
  }
  void TearDown() override { forms::Application().Finalize(); }

  fake::WidgetSet widgets;
  TTestForm* form = nullptr;
  forms::TMaskEdit* field = nullptr;
};

TEST_F(MaskEditCutTest, TheCutTextGoesToTheClipboardAndLeavesTheFieldByItsMask) {
  const struct {
    const char* name;
    const char* mask;
    const char* set;  // the text as a program reads it
    std::size_t anchor, cursor;
    Calls calls;
    const char* text;
  } cases[] = {
      {"everything", "00-00;1;_", "12-34", 0, 5,
       {"ShowState(__-__@0-0)", "Clipboard(12-34 private)"}, "  -  "},
      {"across the literal, backwards", "00-00;1;_", "12-34", 4, 1,
       {"ShowState(1_-_4@1-1)", "Clipboard(2-3 private)"}, "1 - 4"},
      // Literals not saved: neither read nor cut.
      {"literals not saved", "00-00;0;_", "1234", 0, 5,
       {"ShowState(__-__@0-0)", "Clipboard(1234 private)"}, "    "},
      {"no selection", "00-00;1;_", "12-34", 2, 2, {}, "12-34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetEditMask(c.mask);
    field->SetText(c.set);
    fake::SinkOf(field->Peer()).FocusChanged(true);  // moving in selects all
    ASSERT_EQ(field->EditText(), "12-34");
    // The user's selection, by mouse.
    fake::MaskEventsOf(field->Peer()).SelectionMoved(c.anchor, c.cursor);
    fake::Log().clear();
    fake::UserCut(field->Peer());
    EXPECT_EQ(CallsOf("edDate"), c.calls);
    EXPECT_EQ(field->Text(), c.text);
    EXPECT_EQ(field->Modified(), !c.calls.empty());
  }
}

TEST_F(MaskEditCutTest, AFieldNoLongerPrivateCutsPlainly) {
  field->SetText("12-34");
  fake::SinkOf(field->Peer()).FocusChanged(true);
  field->SetPrivateCopy(false);
  fake::Log().clear();
  fake::UserCut(field->Peer());
  EXPECT_EQ(CallsOf("edDate"), (Calls{"ShowState(__-__@0-0)", "Clipboard(12-34)"}));
}

}  // namespace
