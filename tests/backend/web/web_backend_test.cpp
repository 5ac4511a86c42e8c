// The page elements behind the windows, as a browser, a screen reader and a
// phone's keyboard see them: what only the web backend can be asked.
#include <gtest/gtest.h>

#include <string>

#include "backend/web/web_testing.h"
#include "card/CredCardUnit.h"
#include "forms/application.h"
#include "forms/testing.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace {

using forms::testing::HandleOf;
using forms::testing::TakeString;

// An attribute of the element behind a control ("" when absent); "tagName"
// gives its tag.
std::string Attribute(const forms::TControl& control, const char* name) {
  return TakeString(kwt_attribute(HandleOf(control), name));
}

class WebPageTest : public gui::GuiTest {};

TEST_F(WebPageTest, TheCardFieldIsNeverRememberedAndBringsUpDigits) {
  auto* form = new card::TfrmCredCard(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  EXPECT_EQ(Attribute(*form->edCCN, "tagName"), "input");
  EXPECT_EQ(Attribute(*form->edCCN, "autocomplete"), "off");
  EXPECT_EQ(Attribute(*form->edCCN, "inputmode"), "numeric");
  EXPECT_EQ(Attribute(*form->StatusBar1, "role"), "status");
}

TEST_F(WebPageTest, WindowsAreDialogsNamedByTheirCaptionAndFieldsTakeNumbers) {
  auto* form = new metric::TfrmDMCC(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  EXPECT_EQ(Attribute(*form, "tagName"), "dialog");
  EXPECT_EQ(forms::testing::AccessibleName(*form), forms::testing::VisibleText(*form));
  EXPECT_EQ(Attribute(*form->edFrom, "tagName"), "input");
  EXPECT_EQ(Attribute(*form->edFrom, "inputmode"), "decimal");
  EXPECT_EQ(Attribute(*form->BitBtn1, "tagName"), "button");
}

// A browser turns a pasted line break into a space; the field keeps only
// the first line, as on the desktop.
TEST_F(WebPageTest, APasteKeepsItsFirstLine) {
  auto* form = new metric::TfrmDMCC(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  form->edFrom->SetFocus();
  forms::testing::Paste("7.5\n8");
  EXPECT_EQ(forms::testing::VisibleText(*form->edFrom), "7.5");
}

}  // namespace
