// TMaskEdit's own rules without any widget set: the text fitted to the mask,
// the refusal, and the mask as a layout property.
#include "forms/maskedit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "forms/application.h"
#include "forms/exceptions.h"
#include "test_form.h"

namespace {

// Drives a bare TMaskEdit and compares two views of one field: Text(), where an empty position is
// a space, and EditText(), where it is the mask's underscore. Most tests set the mask first and
// the text after it; one goes the other way to see existing text fitted to a new mask. The last
// test feeds the mask through the layout reader, where a bad one has to surface as a layout error.
constexpr const char* kCard = "0000000000000000;1;_";

TEST(MaskEditText, TextSetFromCodeIsFittedToTheMask) {
  struct Case {
    const char* text;
    std::string fitted;
    const char* shown;
  };
  const Case cases[] = {
      {"", std::string(16, ' '), "________________"},
      {"4111", "4111" + std::string(12, ' '), "4111____________"},
      {"41a1", "41 1" + std::string(12, ' '), "41_1____________"},
      {"41111111111111119", "4111111111111111", "4111111111111111"},
  };
  forms::TMaskEdit edit(nullptr);
  edit.SetEditMask(kCard);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The flag is raised first so that the check below proves SetText itself clears it.
    edit.SetModified(true);
    edit.SetText(c.text);
    EXPECT_EQ(edit.Text(), c.fitted);
    EXPECT_EQ(edit.EditText(), c.shown);
    EXPECT_FALSE(edit.Modified());
  }
}

TEST(MaskEditText, ANewMaskKeepsWhatFitsAndABadOneChangesNothing) {
  forms::TMaskEdit edit(nullptr);
  EXPECT_FALSE(edit.IsMasked());
  edit.SetText("41x1");
  EXPECT_EQ(edit.Text(), "41x1");  // unmasked: kept as set
  edit.SetEditMask(kCard);
  EXPECT_EQ(edit.Text(), "41 1" + std::string(12, ' '));

  EXPECT_THROW(edit.SetEditMask("LLL;1;_"), std::invalid_argument);
  // Mask and shown text must both survive the throw, so a new mask has to be checked before either
  // is replaced.
  EXPECT_EQ(edit.EditMask(), kCard);
  EXPECT_EQ(edit.EditText(), "41_1____________");
}

TEST(MaskEditValidate, RefusesAnIncompleteFieldOnItsFirstEmptyPosition) {
  forms::TMaskEdit edit(nullptr);
  edit.SetEditMask(kCard);
  edit.SetText("41 1");
  try {
    edit.ValidateEdit();
    FAIL() << "an incomplete field passed";
  } catch (const forms::EMaskEditError& e) {
    EXPECT_EQ(forms::ErrorReportText(e.Message()),
              "Invalid input value.  Use escape key to abandon changes.");
  }
  // In "41 1" the third position is blank and positions count from 0, so the caret stands at 2
  // with nothing selected.
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_EQ(edit.SelLength(), 0);

  edit.SetText("4111111111111111");
  EXPECT_NO_THROW(edit.ValidateEdit());
}

TEST(MaskEditLayout, EditMaskIsReadFromTheLayout) {
  TTestForm form;
  forms::TMaskEdit* field = nullptr;
  form.Load(
      "object f: TTestForm\n"
      "  object edCCN: TMaskEdit\n"
      "    EditMask = '0000000000000000;1;_'\n"
      "    MaxLength = 16\n"
      "    Text = '4111'\n"
      "  end\n"
      "end\n",
      {TTestForm::Field("edCCN", field)});
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->EditText(), "4111____________");
  EXPECT_EQ(field->MaxLength(), 16);

  TTestForm bad;
  try {
    bad.Load(
        "object f: TTestForm\n"
        "  object edCCN: TMaskEdit\n"
        "    EditMask = '00;2;_'\n"
        "  end\n"
        "end\n");
    FAIL() << "a bad mask was taken";
  } catch (const forms::ELayoutError& e) {
    // rfind with start 0 can match only at the very beginning, so this checks a prefix; 3 is the
    // line of EditMask in the text above.
    EXPECT_EQ(e.Message().rfind("test.layout:3: ", 0), 0u) << e.Message();
  }
}

}  // namespace
