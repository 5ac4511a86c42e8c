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
  EXPECT_TRUE(gui::Eventually([form] { return forms::testing::VisibleText(*form->edFrom); }, std::string("7.5")));
}

// The browser reports the program's own cursor moves in the card field a
// task later, when the next digit may already be queued: each digit typed
// on its own, the program answering in between, must still land in order.
TEST_F(WebPageTest, DigitsTypedOneAtATimeAllReachTheCardField) {
  auto* form = new card::TfrmCredCard(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  form->edCCN->SetFocus();
  forms::testing::ProcessEvents();
  for (const char digit : std::string("4111111111111111")) {
    forms::testing::TypeKeys(std::string(1, digit));
  }
  EXPECT_TRUE(gui::Eventually([form] { return form->edCCN->Text(); }, std::string("4111111111111111")));
}

// With a real box the focus goes to it and comes back: neither is the
// user leaving the field again, so one attempt to leave is refused once,
// and Escape still restores the field as it was before the edit.
TEST_F(WebPageTest, LeavingAHalfFilledCardFieldShowsOneRealBox) {
  auto* form = new card::TfrmCredCard(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  int boxes = 0;
  // Every box is shown for real and answered with Enter.
  forms::Application().OnMessageBox = [&boxes](forms::ws::MessageKind, const std::string&,
                                               const std::string&) {
    ++boxes;
    forms::testing::AnswerNextMessageBox(forms::testing::Key::Enter, [](const auto&) {});
    return false;
  };
  forms::testing::TypeText(*form->edCCN, "4111");
  forms::testing::PressKey(forms::testing::Key::Tab);
  EXPECT_TRUE(gui::Eventually([&boxes] { return boxes; }, 1));
  EXPECT_TRUE(gui::Eventually(forms::testing::FocusedControl, static_cast<forms::TWinControl*>(form->edCCN)));
  forms::testing::PressKey(forms::testing::Key::Escape);
  EXPECT_TRUE(gui::Eventually([form] { return form->edCCN->Text(); }, std::string(16, ' ')));
  forms::testing::PressKey(forms::testing::Key::Tab);
  EXPECT_TRUE(gui::Eventually(forms::testing::FocusedControl, static_cast<forms::TWinControl*>(form->Button1)));
  EXPECT_EQ(boxes, 1) << "the focus left without a second box";
  forms::Application().OnMessageBox = nullptr;
}

// A sizeable window's grip resizes it; the window is told, and a window
// grown wider than the page is drawn smaller so that it still fits.
TEST_F(WebPageTest, TheGripResizesAWindowThatStillFitsThePage) {
  auto* form = new card::TfrmCredCard(&forms::Application());
  form->Show();
  forms::testing::ProcessEvents();
  const int width = form->ClientWidth();
  const int height = form->ClientHeight();
  ASSERT_EQ(kwt_drag_grip(HandleOf(*form), 40, 30), 1);
  forms::testing::ProcessEvents();
  EXPECT_EQ(form->ClientWidth(), width + 40);
  EXPECT_EQ(form->ClientHeight(), height + 30);
  const forms::testing::Rect client = forms::testing::NativeBounds(*form);
  EXPECT_EQ(client.width, width + 40);
  EXPECT_EQ(forms::testing::NativeBounds(*form->StatusBar1).width, width + 40);

  const forms::testing::Rect page = forms::testing::WorkArea();
  ASSERT_EQ(kwt_drag_grip(HandleOf(*form), page.width, 0), 1);
  forms::testing::ProcessEvents();
  EXPECT_GT(form->ClientWidth(), page.width);
  const forms::testing::Rect frame = forms::testing::FrameBounds(*form);
  EXPECT_GE(frame.left, 0);
  EXPECT_LE(frame.left + frame.width, page.width);
}

}  // namespace
