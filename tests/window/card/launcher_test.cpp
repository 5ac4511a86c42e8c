// The validator opened from the launcher's third button: modal, a fresh
// window each time, "Exit" ending the showing, boxes under the title.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/KelvoUUnit.h"
#include "card_window_fixture.h"

namespace card_test {
namespace {

using forms::testing::Click;
using forms::testing::VisibleText;

class LauncherCardTest : public gui::LauncherTest {
 protected:
  // Presses the tool's button; check runs inside the window and must end
  // with "Exit".
  card::TfrmCredCard* Open(const std::function<void(card::TfrmCredCard&)>& check) {
    return gui::OpenFromLauncher<card::TfrmCredCard>(*m_launcher->Button3, check);
  }
};

TEST_F(LauncherCardTest, EachOpeningStartsFromTheDesignedState) {
  card::TfrmCredCard* first = Open([this](card::TfrmCredCard& form) {
    EXPECT_EQ(forms::testing::ActiveModalForm(), &form);
    EXPECT_FALSE(forms::testing::AcceptsInput(*m_launcher->Button3));
    forms::testing::TypeText(*form.edCCN, "4111111111111111");
    Click(*form.Button1);
    EXPECT_EQ(VisibleText(*form.StatusBar1), kValidText);
    Click(*form.Button2);  // "Exit"
  });
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Visible());  // closed, hidden, still owned
  EXPECT_EQ(first->Owner(), &forms::Application());

  card::TfrmCredCard* second = Open([](card::TfrmCredCard& form) {
    EXPECT_EQ(form.edCCN->Text(), kBlanks);
    EXPECT_EQ(VisibleText(*form.edCCN), kUnderscores);
    EXPECT_EQ(VisibleText(*form.StatusBar1), "");
    // The refusal's box carries the title the launcher set.
    forms::testing::TypeText(*form.edCCN, "41");
    forms::testing::PressKey(forms::testing::Key::Enter);
    forms::testing::PressKey(forms::testing::Key::Escape);
    Click(*form.Button2);
  });
  EXPECT_NE(second, first);
  EXPECT_EQ(app::frmCredCard, second);
  EXPECT_EQ(recorder.Messages(),
            (std::vector<forms::testing::RecordedMessage>{
                {forms::ws::MessageKind::Error, "Kelvo Utilities Pack", std::string(kRefusalText)}}));
}

}  // namespace
}  // namespace card_test
