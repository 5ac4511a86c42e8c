// The rule that finds a field's unit and a radio group's caption in a
// layout: a free label right beside a field, level with it; a free label
// just above the group, over its buttons. Each case is one layout; the
// limits are tried on either side.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "fake_widgetset.h"
#include "forms/accessible_context.h"
#include "forms/application.h"
#include "forms/edit.h"
#include "forms/label.h"
#include "forms/radiobutton.h"
#include "test_form.h"

namespace {

struct Case {
  const char* what;
  int labelLeft;
  int labelTop;
  bool namesTheField;  // FocusControl = ed: the field's name, not its unit
  bool found;
};

// The field is at 100,60, 73x21 (its right edge at 173); the buttons at
// 24..226 from the top 168 down.
std::string Layout(const Case& c) {
  return std::string("object frm: TTestForm\n") +
         "  object ed: TEdit\n    Left = 100\n    Top = 60\n    Width = 73\n    Height = 21\n  end\n" +
         "  object lbl: TLabel\n    Left = " + std::to_string(c.labelLeft) + "\n    Top = " +
         std::to_string(c.labelTop) + "\n    Width = 30\n    Height = 13\n    AutoSize = False\n" +
         "    Caption = 'unit'\n" + (c.namesTheField ? "    FocusControl = ed\n" : "") + "  end\n" +
         "  object r1: TRadioButton\n    Left = 24\n    Top = 168\n    Width = 90\n    Height = 17\n  end\n" +
         "  object r2: TRadioButton\n    Left = 136\n    Top = 168\n    Width = 90\n    Height = 17\n  end\n" +
         "end\n";
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

class AccessibleContextTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { forms::Application().Finalize(); }
  fake::WidgetSet widgets;
};

class UnitBesideTest : public AccessibleContextTest {};

TEST_P(UnitBesideTest, ALabelRightBesideAFieldDescribesIt) {
  const Case& c = GetParam();
  auto* form = new TTestForm(&forms::Application());
  forms::TEdit* ed = nullptr;
  form->Load(Layout(c), {TTestForm::Field("ed", ed)});
  EXPECT_EQ(forms::DescriptionBeside(*ed), c.found ? "unit" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnitBesideTest,
    ::testing::Values(Case{"touching the right edge", 173, 64, false, true},
                      Case{"16 px to the right", 189, 64, false, true},
                      Case{"17 px to the right", 190, 64, false, false},
                      Case{"over the field's right part", 160, 64, false, false},
                      Case{"level with the top row only", 180, 48, false, true},
                      Case{"just above the field", 180, 47, false, false},
                      Case{"just below the field", 180, 81, false, false},
                      Case{"naming the field", 180, 64, true, false}),
    CaseName);

class GroupCaptionTest : public AccessibleContextTest {};

TEST_P(GroupCaptionTest, ALabelJustAboveTheButtonsNamesTheirGroup) {
  const Case& c = GetParam();
  auto* form = new TTestForm(&forms::Application());
  forms::TRadioButton* r1 = nullptr;
  forms::TRadioButton* r2 = nullptr;
  form->Load(Layout(c), {TTestForm::Field("r1", r1), TTestForm::Field("r2", r2)});
  EXPECT_EQ(forms::GroupCaption(*r1), c.found ? "unit" : "");
  EXPECT_EQ(forms::GroupCaption(*r2), forms::GroupCaption(*r1));
}

// The caption is 13 px high: its bottom 24 px above the buttons at the most.
INSTANTIATE_TEST_SUITE_P(
    Places, GroupCaptionTest,
    ::testing::Values(Case{"right above the buttons", 86, 155, false, true},
                      Case{"24 px above", 86, 131, false, true},
                      Case{"25 px above", 86, 130, false, false},
                      Case{"over the first button", 86, 160, false, false},
                      Case{"left of the buttons", -10, 150, false, false},
                      Case{"over the right end", 220, 150, false, true}),
    CaseName);

}  // namespace
