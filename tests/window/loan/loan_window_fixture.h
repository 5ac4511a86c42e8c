// A fresh, shown loan window per test, with every message box recorded
// instead of shown, and helpers that act on it as the user does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/testing.h"
#include "window_support.h"
#include "loan/Unit1.h"

namespace loan_test {

using forms::testing::RecordedMessage;
using forms::ws::MessageKind;

// A box as the user sees it: plain message or error report, with its text.
struct Box {
  MessageKind kind;
  std::string text;
};

inline Box Note(std::string text) { return {MessageKind::Message, std::move(text)}; }
inline Box Error(std::string text) { return {MessageKind::Error, std::move(text)}; }

// The shared GUI fixture records the boxes and destroys the application's
// windows after each test.
class LoanWindowTest : public gui::GuiTest {
 protected:
  void SetUp() override {
    gui::GuiTest::SetUp();
    m_form = new loan::TfrmLoanCalc(&forms::Application());
    m_form->Show();
    forms::testing::ProcessEvents();
  }

  // Replaces the field's text by typing (an empty text only clears it).
  static void Retype(forms::TEdit& edit, std::string_view text) {
    edit.SetText("");
    forms::testing::TypeText(edit, text);
  }

  void Fill(std::string_view principal, std::string_view rate, std::string_view term) {
    Retype(*m_form->edPrincipal, principal);
    Retype(*m_form->edRate, rate);
    Retype(*m_form->edTerm, term);
  }

  void Calculate() { forms::testing::Click(*m_form->btnCalculate); }

  // What the result field shows.
  std::string Result() const { return forms::testing::VisibleText(*m_form->edResult); }

  // The recorded boxes must be exactly these, in order, each under the
  // application's title.
  void ExpectBoxes(const std::vector<Box>& expected) const {
    std::vector<RecordedMessage> wanted;
    for (const Box& box : expected) {
      wanted.push_back({box.kind, forms::Application().Title(), box.text});
    }
    EXPECT_EQ(recorder.Messages(), wanted);
  }

  loan::TfrmLoanCalc* m_form = nullptr;
};

}  // namespace loan_test
