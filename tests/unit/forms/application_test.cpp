// The application object: the error report's text and boxes, the decimal
// separator, main form and message loop, against the fake widget set.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_widgetset.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/testing.h"
#include "forms/ws/events.h"
#include "forms/ws/services.h"
#include "rtl/exceptions.h"
#include "test_form.h"

namespace {

using forms::testing::MessageRecorder;
using forms::testing::RecordedMessage;
using forms::ws::MessageKind;

// A message and the report text expected for it.
struct TextCase {
  const char* message;
  const char* report;
};

// The rule looks only at the last byte and compares it with "." (0x2E). "/" is 0x2F, just above,
// and gets a full stop; "-" (0x2D) and "," (0x2C) lie below and get none, and neither does "."
// itself. The byte has to be compared as unsigned: the 0xA9 that ends the accented letter would be
// negative as a signed char. An empty message stays empty.
TEST(ErrorReport, AddsAFullStopAfterCharactersAboveIt) {
  const TextCase cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Value 1", "Value 1."},
      {"Really?", "Really?."},
      {"Reason:", "Reason:."},
      {"Slash/", "Slash/."},
      {"Done.", "Done."},
      {"Trailing blank ", "Trailing blank "},
      {"(bracketed)", "(bracketed)"},
      {"Stop!", "Stop!"},
      {"comma,", "comma,"},
      {"dash-", "dash-"},
      {"", ""},
      {"caf\xc3\xa9", "caf\xc3\xa9."},  // the last byte of a UTF-8 letter is above "."
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(forms::ErrorReportText(c.message), c.report);
  }
}

// Anything but one usable ASCII character falls back to the full stop: an empty text, two
// characters, or the two bytes of the Arabic sign. Digits, signs and the letter E are refused
// because they already have a meaning inside a number, where they could not mark the decimals.
TEST(DecimalSeparator, OnlyASingleUsableAsciiCharacterIsTaken) {
  const struct {
    const char* locale;
    char used;
  } cases[] = {
      {",", ','}, {".", '.'}, {"'", '\''}, {"\xd9\xab", '.'},  // Arabic decimal separator
      {"", '.'},  {",,", '.'}, {"5", '.'}, {"-", '.'}, {"+", '.'}, {"E", '.'},
      {"e", '.'}, {" ", '.'},  {"\t", '.'}, {"\x7f", '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(forms::DecimalSeparatorFor(c.locale), c.used);
  }
}

// Uses no fake widget set. Finalize comes first so that an application initialized by an earlier
// test in the same process cannot take the box. The expected line also shows that MessageBox adds
// no full stop of its own, even to an error.
TEST(MessageBoxWithoutWindowSystem, TheTextGoesToStandardErrorWithTheTitle) {
  forms::Application().Finalize();
  forms::Application().SetTitle("Kelvo Utilities Pack");
  ::testing::internal::CaptureStderr();
  forms::Application().MessageBox(MessageKind::Error, "Principal is invalid");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Kelvo Utilities Pack: Principal is invalid\n");
}

// The application object is shared by the whole process, so each test ends by finalizing it. The
// widget set is a member: it is registered before SetUp and goes only after TearDown, so Finalize
// still runs with the fake factories in place.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { forms::Application().SetTitle("Kelvo Utilities Pack"); }
  void TearDown() override { forms::Application().Finalize(); }
  fake::WidgetSet widgets;
};

// Each Dispatch must swallow its failure, or the next one would not run. An exception that is no
// std::exception, here an int, gets a fixed text. The last entry is a plain message and stays
// without the full stop that the error reports get.
TEST_F(ApplicationTest, HandlersFailuresReachTheErrorReportAndTheProgramGoesOn) {
  // Takes the boxes in place of the window system, so this test needs no Initialize.
  MessageRecorder recorder;
  forms::Dispatch([] { throw rtl::EOverflow(); });
  forms::Dispatch([] { throw std::runtime_error("Something broke"); });
  forms::Dispatch([] { throw 42; });
  forms::Dispatch([] { forms::ShowMessage("Plain text, no full stop"); });
  const std::vector<RecordedMessage> expected = {
      {MessageKind::Error, "Kelvo Utilities Pack", "Floating point overflow."},
      {MessageKind::Error, "Kelvo Utilities Pack", "Something broke."},
      {MessageKind::Error, "Kelvo Utilities Pack", "Unknown exception."},
      {MessageKind::Message, "Kelvo Utilities Pack", "Plain text, no full stop"},
  };
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST_F(ApplicationTest, RecordersNestAndWithoutOneTheBoxIsShown) {
  forms::Application().Initialize();
  {
    MessageRecorder outer;
    {
      MessageRecorder inner;
      forms::ShowMessage("inner");
      // The innermost recorder takes the message. The outer one later holds just one entry, which
      // shows that this message was not passed on to it.
      EXPECT_EQ(inner.Messages().size(), 1u);
    }
    forms::ShowMessage("outer");
    ASSERT_EQ(outer.Messages().size(), 1u);
    EXPECT_EQ(outer.Messages()[0].text, "outer");
  }
  // Drops the entries of Initialize, so that the whole log can be compared with the one box. No
  // form is shown, so the box has no owner.
  fake::Log().clear();
  forms::ShowMessage("shown");
  EXPECT_EQ(fake::Log(), std::vector<std::string>{"App.ShowMessageBox(:Kelvo Utilities Pack,shown)"});
}

// The forms layer, not each backend, says which window a box belongs to:
// the window shown modally over the others, else the newest shown one.
TEST_F(ApplicationTest, ABoxBelongsToTheModalWindowElseTheNewestShownOne) {
  forms::Application().Initialize();
  EXPECT_EQ(fake::ProgramId(), "io.kelvo.Utilities");
  const char* layout = "object frm: TTestForm\nend";
  auto* first = new TTestForm(&forms::Application());
  first->Load(layout);
  first->SetName("first");
  auto* second = new TTestForm(&forms::Application());
  second->Load(layout);
  second->SetName("second");
  auto* hidden = new TTestForm(&forms::Application());
  hidden->Load(layout);
  hidden->SetName("hidden");
  // Gives the form a window without showing it. It is then the newest window when the first box is
  // due, but as it was never shown it must not be chosen.
  hidden->HandleNeeded();
  first->Show();
  second->Show();
  auto* modal = new TTestForm(&forms::Application());
  modal->Load(layout);
  modal->SetName("modal");
  std::vector<std::string> boxes;
  // Runs while the form is still modal, from the fake's RunModal. The log is emptied right before
  // each box, so its last entry is that box.
  modal->OnShow = [&boxes](forms::TObject*) {
    fake::Log().clear();
    forms::ShowMessage("in the modal window");
    boxes.push_back(fake::Log().back());
  };
  // The fake's RunModal returns at once; the box was shown inside it.
  modal->ShowModal();
  // The modal showing is over, so the choice falls back to the newest form still shown: second,
  // and first once second is hidden.
  fake::Log().clear();
  forms::ShowMessage("after it");
  boxes.push_back(fake::Log().back());
  second->Hide();
  fake::Log().clear();
  forms::ShowMessage("with the second hidden");
  boxes.push_back(fake::Log().back());
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "App.ShowMessageBox(modal:Kelvo Utilities Pack,in the modal window)",
                       "App.ShowMessageBox(second:Kelvo Utilities Pack,after it)",
                       "App.ShowMessageBox(first:Kelvo Utilities Pack,with the second hidden)"}));
}

// Read when first needed, once, and once more after each change.
TEST_F(ApplicationTest, TheLocalesSeparatorIsReadWhenNeededAndAgainAfterAChange) {
  const std::vector<std::string> oneRead{"App.LocaleDecimalSeparator()"};
  forms::Application().Initialize();
  fake::Log().clear();
  // The notice alone must not read the locale; it only makes the next use of the settings read it
  // again.
  forms::ws::LocaleSettingsChanged();
  EXPECT_TRUE(fake::Log().empty());
  // Asked twice, but the log may hold one read only: the second answer comes from the kept value.
  EXPECT_EQ(forms::Application().FormatSettings().DecimalSeparator, ',');  // the fake's locale
  EXPECT_EQ(forms::Application().FormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(fake::Log(), oneRead);
  fake::Log().clear();
  forms::ws::LocaleSettingsChanged();
  EXPECT_TRUE(fake::Log().empty());
  EXPECT_EQ(forms::Application().FormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(fake::Log(), oneRead);
}

// Run returns here because the fake main loop ends at once. It destroys both forms on its way out,
// so neither pointer may be used after it.
TEST_F(ApplicationTest, FirstCreatedFormIsTheMainFormAndRunDestroysEveryForm) {
  forms::Application().Initialize();
  TTestForm* first = nullptr;
  TTestForm* second = nullptr;
  forms::Application().CreateForm(first);
  forms::Application().CreateForm(second);
  EXPECT_EQ(forms::Application().MainForm(), first);
  EXPECT_EQ(second->Owner(), &forms::Application());

  fake::Log().clear();
  EXPECT_EQ(forms::Application().Run(), 0);
  EXPECT_EQ(forms::Application().ComponentCount(), 0);
  EXPECT_EQ(forms::Application().MainForm(), nullptr);
  // The forms were never named, so their entries begin with the dot.
  EXPECT_NE(std::find(fake::Log().begin(), fake::Log().end(), ".Show()"), fake::Log().end());
  EXPECT_NE(std::find(fake::Log().begin(), fake::Log().end(), "App.RunMainLoop()"), fake::Log().end());
}

TEST_F(ApplicationTest, EveryOtherFormIsOwnedByTheMainFormFromItsCreation) {
  forms::Application().Initialize();
  TTestForm* main = nullptr;
  TTestForm* tool = nullptr;
  forms::Application().CreateForm(main);
  forms::Application().CreateForm(tool);
  // Both names are set before a window exists, because a fake form peer records its owner's name
  // when it is created.
  main->SetName("Launcher");
  tool->SetName("Tool");
  // The tool's window is created first: the main one is made for it.
  std::string ownerWhileShown = "(not shown)";
  tool->OnShow = [&](forms::TObject*) { ownerWhileShown = fake::OwnerName(tool->Peer()); };
  tool->ShowModal();
  EXPECT_EQ(ownerWhileShown, "Launcher");
  main->Show();
  EXPECT_EQ(fake::OwnerName(main->Peer()), "");
}

// Closing the main form asks the loop to quit before the window is hidden, and the log is compared
// in that order.
TEST_F(ApplicationTest, ClosingTheMainFormEndsTheLoop) {
  forms::Application().Initialize();
  TTestForm* main = nullptr;
  forms::Application().CreateForm(main);
  main->Show();
  fake::Log().clear();
  main->Close();
  EXPECT_TRUE(forms::Application().Terminated());
  EXPECT_EQ(fake::Log(), (std::vector<std::string>{"App.QuitMainLoop()", ".Hide()"}));
  // A terminated application does not enter its loop again.
  EXPECT_EQ(forms::Application().Run(), 0);
  EXPECT_EQ(std::count(fake::Log().begin(), fake::Log().end(), "App.RunMainLoop()"), 0);
  // Run clears the terminated state when it returns, so the application object can be used again.
  EXPECT_FALSE(forms::Application().Terminated());
}

// The form is deleted directly and not through the application, which must drop its pointer by
// itself. The form is never shown, so Initialize is not needed.
TEST_F(ApplicationTest, DestroyingTheMainFormForgetsIt) {
  TTestForm* main = nullptr;
  forms::Application().CreateForm(main);
  delete main;
  EXPECT_EQ(forms::Application().MainForm(), nullptr);
}

}  // namespace
