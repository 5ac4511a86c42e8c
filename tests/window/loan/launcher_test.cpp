// The loan calculator opened from the launcher's second button: modal, a
// fresh window each time, "Exit" ending the showing, boxes under the
// application's title.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/KelvoUUnit.h"
#include "loan_window_fixture.h"

namespace loan_test {
namespace {

using forms::testing::Click;

class LauncherLoanTest : public gui::LauncherTest {
 protected:
  // Presses the tool's button; check runs inside the window and must end
  // with "Exit".
  loan::TfrmLoanCalc* Open(const std::function<void(loan::TfrmLoanCalc&)>& check) {
    return gui::OpenFromLauncher<loan::TfrmLoanCalc>(*m_launcher->Button2, check);
  }
};

TEST_F(LauncherLoanTest, EachOpeningStartsFromTheDesignedState) {
  loan::TfrmLoanCalc* first = Open([this](loan::TfrmLoanCalc& form) {
    EXPECT_EQ(forms::testing::ActiveModalForm(), &form);
    EXPECT_FALSE(forms::testing::AcceptsInput(*m_launcher->Button2));
    forms::testing::TypeText(*form.edPrincipal, "1000");
    forms::testing::TypeText(*form.edRate, "12");
    forms::testing::TypeText(*form.edTerm, "1");
    Click(*form.RadioButton10);
    Click(*form.btnCalculate);
    EXPECT_EQ(forms::testing::VisibleText(*form.edResult), "2.91");
    Click(*form.Button1);  // "Exit"
  });
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Visible());  // closed, hidden, still owned
  EXPECT_EQ(first->Owner(), &forms::Application());
  EXPECT_TRUE(forms::testing::AcceptsInput(*m_launcher->Button2));

  loan::TfrmLoanCalc* second = Open([](loan::TfrmLoanCalc& form) {
    for (const forms::TEdit* edit : {form.edPrincipal, form.edRate, form.edTerm, form.edResult}) {
      EXPECT_EQ(forms::testing::VisibleText(*edit), "") << edit->Name();
    }
    EXPECT_TRUE(form.RadioButton1->Checked());
    EXPECT_FALSE(form.RadioButton10->Checked());
    // The boxes raised in the tool carry the title the launcher set.
    Click(*form.btnCalculate);
    Click(*form.Button1);
  });
  EXPECT_NE(second, first);
  EXPECT_EQ(app::frmLoanCalc, second);
  const char* const title = "Kelvo Utilities Pack";
  EXPECT_EQ(recorder.Messages(),
            (std::vector<forms::testing::RecordedMessage>{
                {forms::ws::MessageKind::Message, title, "Enter please nonzero value for Principal"},
                {forms::ws::MessageKind::Message, title, "Enter please nonzero value for Rate"},
                {forms::ws::MessageKind::Message, title,
                 "Enter please nonzero value for Term of Loan"}}));
}

}  // namespace
}  // namespace loan_test
