// The clipboard from the windows' fields: a card number copied or cut is
// marked to stay out of clipboard histories and cloud sync (its field is
// made private), other fields' copies are not; a paste into a one-line field keeps only the first line
// of the clipboard's text, on every backend alike.
#include <string>

#include "card/CredCardUnit.h"
#include "forms/edit.h"
#include "forms/maskedit.h"
#include "window_support.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace {

using forms::testing::ClipboardMarkedPrivate;
using forms::testing::ClipboardText;
using forms::testing::PressShortcut;
using forms::testing::Shortcut;

class ClipboardTest : public gui::GuiTest {};

TEST_F(ClipboardTest, ACardNumberCopiedOrCutIsMarkedPrivate) {
  auto* card = gui::ShowNew<card::TfrmCredCard>();
  for (const Shortcut shortcut : {Shortcut::Copy, Shortcut::Cut}) {
    SCOPED_TRACE(shortcut == Shortcut::Copy ? "copy" : "cut");
    forms::testing::TypeText(*card->edCCN, "4111111111111111");
    PressShortcut(Shortcut::SelectAll);
    PressShortcut(shortcut);
    EXPECT_EQ(ClipboardText(), "4111111111111111");
    EXPECT_TRUE(ClipboardMarkedPrivate());
  }
  EXPECT_EQ(card->edCCN->Text(), std::string(16, ' ')) << "the cut took the number out";
}

// Private is the field's property, which the card's layout sets: the same
// masked field without it copies plainly.
TEST_F(ClipboardTest, AMaskedFieldNotMadePrivateCopiesPlainly) {
  auto* card = gui::ShowNew<card::TfrmCredCard>();
  ASSERT_TRUE(card->edCCN->PrivateCopy());
  card->edCCN->SetPrivateCopy(false);
  forms::testing::TypeText(*card->edCCN, "4111111111111111");
  PressShortcut(Shortcut::SelectAll);
  PressShortcut(Shortcut::Copy);
  EXPECT_EQ(ClipboardText(), "4111111111111111");
  EXPECT_FALSE(ClipboardMarkedPrivate());
}

TEST_F(ClipboardTest, OtherFieldsCopiesAreNotMarked) {
  auto* loan = gui::ShowNew<loan::TfrmLoanCalc>();
  for (const Shortcut shortcut : {Shortcut::Copy, Shortcut::Cut}) {
    SCOPED_TRACE(shortcut == Shortcut::Copy ? "copy" : "cut");
    loan->edPrincipal->SetText("");
    forms::testing::TypeText(*loan->edPrincipal, "1000");
    PressShortcut(Shortcut::SelectAll);
    PressShortcut(shortcut);
    EXPECT_EQ(ClipboardText(), "1000");
    EXPECT_FALSE(ClipboardMarkedPrivate());
  }
}

TEST_F(ClipboardTest, APasteIntoAOneLineFieldKeepsItsFirstLine) {
  struct Case {
    const char* name;
    std::string pasted;
    std::string kept;
  };
  const Case cases[] = {
      {"trailing LF", "12\n", "12"},
      {"trailing CRLF", "12\r\n", "12"},
      {"text after the break", "12\r\n34", "12"},
      {"a lone CR", "12\r34", "12"},
      {"a break first", "\n12", ""},
      {"a tab stays", "1\t2", "1\t2"},
  };
  auto* window = gui::ShowNew<metric::TfrmDMCC>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->edFrom->SetText("");
    forms::testing::TypeText(*window->edFrom, "");
    forms::testing::Paste(c.pasted);
    EXPECT_EQ(window->edFrom->Text(), c.kept);
    EXPECT_EQ(forms::testing::VisibleText(*window->edFrom), c.kept);
  }
}

}  // namespace
