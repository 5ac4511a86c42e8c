// Program start, the launcher's tool buttons and the end of the program,
// driven through real clicks.
#include "app/KelvoUUnit.h"
#include "card/CredCardUnit.h"
#include "gui_support.h"
#include "layout_checks.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace {

using forms::testing::AcceptsInput;
using forms::testing::ActiveModalForm;
using forms::testing::Click;

// Creates the launcher as the program does, through CreateForm, but leaves showing it to the
// tests.
class LauncherTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // These globals outlive a test while the base TearDown destroys the windows, so they are reset
    // to keep stale addresses from one test out of the next.
    app::frmDMCC = nullptr;
    app::frmLoanCalc = nullptr;
    app::frmCredCard = nullptr;
    forms::Application().CreateForm(app::frmKelvoU);
    launcher = app::frmKelvoU;
  }
  app::TfrmKelvoU* launcher = nullptr;
};

// The base SetUp blanks the application title, so the title found here was set while the launcher
// was created. It differs from the launcher's own caption.
TEST_F(LauncherTest, StartSetsTheTitleAndKeepsTheLaunchersCaption) {
  EXPECT_EQ(forms::Application().MainForm(), launcher);
  EXPECT_EQ(forms::Application().Title(), "Kelvo Utilities Pack");
  launcher->Show();
  EXPECT_EQ(forms::testing::VisibleText(*launcher), "Kelvo Utilities 1.0");
  // Only the launcher exists at start.
  EXPECT_EQ(forms::Application().ComponentCount(), 1);
}

TEST_F(LauncherTest, TheLauncherAndEveryToolOpenWithTheirFrameCentredOnTheDesktop) {
  launcher->Show();
  forms::testing::ProcessEvents();
  gui::ExpectFrameCentred(*launcher);
  for (forms::TButton* button : {launcher->Button1, launcher->Button2, launcher->Button3}) {
    SCOPED_TRACE(button->Caption());
    // The checks inside the hook run only if a modal window appears; the flag makes a button that
    // opens nothing fail the test.
    bool shown = false;
    // The hook must be in place before the click, because the modal window runs inside the click
    // and would otherwise have nobody to close it.
    gui::WhenModal([&shown](forms::TForm& tool) {
      shown = true;
      gui::ExpectFrameCentred(tool);
      gui::CloseFromTitleBar(tool);
    });
    Click(*button);
    EXPECT_TRUE(shown);
  }
}

// Follows two openings of one tool. The component count goes from 1 to 2 and then 3, as closing
// hides a window without freeing it, and that is why first can still be examined after the second
// opening.
TEST_F(LauncherTest, EachPressOpensAFreshModalConversionWindow) {
  launcher->Show();
  metric::TfrmDMCC* first = nullptr;
  gui::WhenModal([&](forms::TForm& form) {
    first = app::frmDMCC;
    EXPECT_EQ(&form, first);
    EXPECT_EQ(ActiveModalForm(), first);
    EXPECT_EQ(form.Owner(), &forms::Application());
    EXPECT_FALSE(AcceptsInput(*launcher->Button1));
    EXPECT_TRUE(AcceptsInput(*first->edFrom));
    // A click on the blocked launcher does nothing.
    Click(*launcher->Button3);
    // Button4 is Exit, so a click that got through would end the program; Terminated is checked
    // below once the modal showing is over.
    Click(*launcher->Button4);
    EXPECT_EQ(forms::Application().ComponentCount(), 2);
    forms::testing::TypeText(*first->edFrom, "12");
    gui::CloseFromTitleBar(form);
  });
  Click(*launcher->Button1);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(AcceptsInput(*launcher->Button1));
  EXPECT_FALSE(forms::Application().Terminated());

  bool secondShown = false;
  gui::WhenModal([&](forms::TForm& form) {
    secondShown = true;
    EXPECT_NE(&form, first);
    EXPECT_EQ(app::frmDMCC, &form);
    // The 12 typed into the first window must not carry over to the second, while the first still
    // holds it at the end of the test.
    EXPECT_EQ(forms::testing::VisibleText(*app::frmDMCC->edFrom), "");
    gui::CloseFromTitleBar(form);
  });
  Click(*launcher->Button1);
  EXPECT_TRUE(secondShown);
  // The closed instances stay with the application until the program ends.
  EXPECT_EQ(forms::Application().ComponentCount(), 3);
  EXPECT_EQ(first->edFrom->Text(), "12");
}

TEST_F(LauncherTest, EveryToolButtonOpensAFreshInstanceOfItsWindow) {
  launcher->Show();
  const struct {
    forms::TButton* button;
    const char* className;
    // A function and not a copied pointer, because the global is still null when the table is
    // built and changes with each opening.
    std::function<forms::TForm*()> reference;
  } tools[] = {
      {launcher->Button1, "TfrmDMCC", [] { return app::frmDMCC; }},
      {launcher->Button2, "TfrmLoanCalc", [] { return app::frmLoanCalc; }},
      {launcher->Button3, "TfrmCredCard", [] { return app::frmCredCard; }},
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.className);
    forms::TForm* previous = nullptr;
    for (int opening = 0; opening < 2; ++opening) {
      forms::TForm* shown = nullptr;
      gui::WhenModal([&](forms::TForm& form) {
        shown = &form;
        EXPECT_EQ(form.ClassName(), tool.className);
        EXPECT_EQ(tool.reference(), &form);
        EXPECT_FALSE(AcceptsInput(*tool.button));
        gui::CloseFromTitleBar(form);
      });
      Click(*tool.button);
      ASSERT_NE(shown, nullptr);
      // Comparing addresses is sound because the earlier window still exists, so its address
      // cannot have been reused.
      EXPECT_NE(shown, previous);
      previous = shown;
    }
  }
  // The launcher plus three tools opened twice: 1 + 3 × 2 = 7.
  EXPECT_EQ(forms::Application().ComponentCount(), 7);
}

TEST_F(LauncherTest, ExitEndsTheLoopWithExitCodeZeroAndFreesEveryWindow) {
  // Run blocks until the program ends, so the clicks are queued beforehand and carried out by its
  // loop. A tool is opened and closed first, which leaves a hidden window for the shutdown to free
  // as well.
  forms::testing::Post([this] {
    gui::WhenModal([](forms::TForm& form) { gui::CloseFromTitleBar(form); });
    Click(*launcher->Button1);
    Click(*launcher->Button4);
  });
  // Run itself destroys the components: the count is 0 here, before TearDown has run.
  EXPECT_EQ(forms::Application().Run(), 0);
  EXPECT_EQ(forms::Application().ComponentCount(), 0);
  EXPECT_EQ(forms::Application().MainForm(), nullptr);
  EXPECT_TRUE(recorder.Messages().empty());
}

// Closing the main window must have the same effect as the Exit button: the loop ends with 0 and
// no component is left.
TEST_F(LauncherTest, ClosingTheLauncherFromItsTitleBarEndsTheProgramToo) {
  forms::testing::Post([this] { gui::CloseFromTitleBar(*launcher); });
  EXPECT_EQ(forms::Application().Run(), 0);
  EXPECT_EQ(forms::Application().ComponentCount(), 0);
}

}  // namespace
