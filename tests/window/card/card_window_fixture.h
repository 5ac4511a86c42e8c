// A fresh, shown validator window per test, every message box recorded
// instead of shown, and the user's actions on it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "card/CredCardUnit.h"
#include "forms/application.h"
#include "forms/testing.h"
#include "window_support.h"

namespace card_test {

inline constexpr std::string_view kValidText = "You have enter the valid credit card number";
inline constexpr std::string_view kInvalidText = "You have enter the invalid credit card number";
// The refusal as the user reads it, full stop added by the error report.
inline constexpr std::string_view kRefusalText =
    "Invalid input value.  Use escape key to abandon changes.";
inline const std::string kBlanks(16, ' ');
inline const std::string kUnderscores(16, '_');

// The shared GUI fixture records the boxes and destroys the application's
// windows after each test.
class CardWindowTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    gui::GuiTest::SetUp();
    m_form = new card::TfrmCredCard(&forms::Application());
    m_form->Show();
    forms::testing::ProcessEvents();
  }

  forms::TMaskEdit& Field() const { return *m_form->edCCN; }
  void Type(std::string_view text) const { forms::testing::TypeText(Field(), text); }
  void Validate() const { forms::testing::Click(*m_form->Button1); }
  // The status bar's one panel.
  std::string Verdict() const { return forms::testing::VisibleText(*m_form->StatusBar1); }
  // What the field shows.
  std::string Shown() const { return forms::testing::VisibleText(Field()); }

  // The boxes recorded so far: each an error report with the refusal's
  // text under the application's title.
  void ExpectRefusals(std::size_t count) const {
    const std::vector<forms::testing::RecordedMessage> expected(
        count, {forms::ws::MessageKind::Error, forms::Application().Title(),
                std::string(kRefusalText)});
    EXPECT_EQ(recorder.Messages(), expected);
  }

  card::TfrmCredCard* m_form = nullptr;
};

}  // namespace card_test
