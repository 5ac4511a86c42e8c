// Program start, the launcher's tool buttons and the end of the program,
// driven through real clicks. Each tool's own launcher test is beside that
// tool's window tests.
#include "app/KelvoUUnit.h"
#include "card/CredCardUnit.h"
#include "layout_checks.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "window_support.h"

namespace {

using forms::testing::AcceptsInput;
using forms::testing::Click;

using LauncherTest = gui::LauncherTest;

TEST_F(LauncherTest, StartSetsTheTitleAndKeepsTheLaunchersCaption) {
  EXPECT_EQ(forms::Application().MainForm(), m_launcher);
  EXPECT_EQ(forms::Application().Title(), "Kelvo Utilities Pack");
  EXPECT_EQ(forms::testing::VisibleText(*m_launcher), "Kelvo Utilities 1.0");
  // Only the launcher exists at start.
  EXPECT_EQ(forms::Application().ComponentCount(), 1);
}

// Each tool is measured while its modal window is open, then closed so that the next button can be
// clicked.
TEST_F(LauncherTest, TheLauncherAndEveryToolOpenWithTheirFrameCentredOnTheDesktop) {
  forms::testing::ProcessEvents();
  gui::ExpectFrameCentred(*m_launcher);
  for (forms::TButton* button : {m_launcher->Button1, m_launcher->Button2, m_launcher->Button3}) {
    SCOPED_TRACE(button->Caption());
    // Catches a button that opens nothing: the callback would not run, and its checks would be
    // skipped without a failure.
    bool shown = false;
    // Must be arranged before the click, because the click returns only after the modal window has
    // closed.
    gui::WhenModal([&shown](forms::TForm& tool) {
      shown = true;
      gui::ExpectFrameCentred(tool);
      gui::CloseFromTitleBar(tool);
    });
    Click(*button);
    EXPECT_TRUE(shown);
  }
}

TEST_F(LauncherTest, EveryToolButtonOpensAFreshInstanceOfItsWindow) {
  const struct {
    forms::TButton* button;
    const char* className;
    // A function rather than a copied pointer, because the global is set anew by each opening and
    // has to be read while the window is up.
    std::function<forms::TForm*()> reference;
  } tools[] = {
      {m_launcher->Button1, "TfrmDMCC", [] { return app::frmDMCC; }},
      {m_launcher->Button2, "TfrmLoanCalc", [] { return app::frmLoanCalc; }},
      {m_launcher->Button3, "TfrmCredCard", [] { return app::frmCredCard; }},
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
      // The earlier window is closed but still owned by the application, so its address cannot be
      // reused and a different pointer means a new instance.
      EXPECT_NE(shown, previous);
      previous = shown;
    }
  }
  // The launcher plus two openings of each of three tools: 1 + 3 * 2 = 7.
  EXPECT_EQ(forms::Application().ComponentCount(), 7);
}

TEST_F(LauncherTest, ExitEndsTheLoopWithExitCodeZeroAndFreesEveryWindow) {
  // Posted ahead of Run so that the clicks happen inside the running loop. The tool is opened and
  // closed first, which leaves a hidden window for the exit to free.
  forms::testing::Post([this] {
    gui::WhenModal([](forms::TForm& form) { gui::CloseFromTitleBar(form); });
    Click(*m_launcher->Button1);
    Click(*m_launcher->Button4);
  });
  EXPECT_EQ(forms::Application().Run(), 0);
  // The launcher is freed as well, so m_launcher must not be used after Run returns.
  EXPECT_EQ(forms::Application().ComponentCount(), 0);
  EXPECT_EQ(forms::Application().MainForm(), nullptr);
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(LauncherTest, ClosingTheLauncherFromItsTitleBarEndsTheProgramToo) {
  forms::testing::Post([this] { gui::CloseFromTitleBar(*m_launcher); });
  EXPECT_EQ(forms::Application().Run(), 0);
  EXPECT_EQ(forms::Application().ComponentCount(), 0);
}

}  // namespace
