// "Calculate Instalment" end to end: typed inputs, the chosen frequency, the
// complaints in order, and what the result field shows afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan_window_fixture.h"

namespace loan_test {
namespace {

using forms::TRadioButton;

// Expected texts worked out with exact rational arithmetic that rounds to
// double and to the 64-bit extended format at each step, then takes the
// ceiling in cents.
TEST_F(LoanWindowTest, EveryFrequencyGivesItsInstalment) {
  struct Row {
    TRadioButton* loan::TfrmLoanCalc::*button;
    const char* expected;
  };
  const Row rows[] = {
      {&loan::TfrmLoanCalc::RadioButton1, "1120.00"}, {&loan::TfrmLoanCalc::RadioButton2, "545.44"},
      {&loan::TfrmLoanCalc::RadioButton3, "360.35"},  {&loan::TfrmLoanCalc::RadioButton4, "269.03"},
      {&loan::TfrmLoanCalc::RadioButton5, "178.53"},  {&loan::TfrmLoanCalc::RadioButton6, "88.85"},
      {&loan::TfrmLoanCalc::RadioButton7, "44.33"},   {&loan::TfrmLoanCalc::RadioButton8, "40.91"},
      {&loan::TfrmLoanCalc::RadioButton9, "20.43"},   {&loan::TfrmLoanCalc::RadioButton10, "2.91"},
  };
  Fill("1000", "12", "1");
  for (const Row& row : rows) {
    TRadioButton* button = m_form->*row.button;
    SCOPED_TRACE(button->Caption());
    forms::testing::Click(*button);
    ASSERT_TRUE(button->Checked());
    Calculate();
    EXPECT_EQ(Result(), row.expected);
  }
  ExpectBoxes({});
}

// Each row starts from a window that already shows 88.85 (1000 / 12 / 1,
// monthly), so a failure that left the old figure standing shows up.
struct InputCase {
  const char* principal;
  const char* rate;
  const char* term;
  std::vector<Box> boxes;
  std::string result;
  // The field that ends up with the focus after the last complaint.
  forms::TEdit* loan::TfrmLoanCalc::*focus;
};

class InputCaseTest : public LoanWindowTest {
 protected:
  void Run(const InputCase& row) {
    SCOPED_TRACE(std::string("principal '") + row.principal + "', rate '" + row.rate +
                 "', term '" + row.term + "'");
    recorder.Clear();
    Fill("1000", "12", "1");
    forms::testing::Click(*m_form->RadioButton6);
    Calculate();
    ASSERT_EQ(Result(), "88.85");
    ASSERT_TRUE(recorder.Messages().empty());

    Fill(row.principal, row.rate, row.term);
    Calculate();
    ExpectBoxes(row.boxes);
    EXPECT_EQ(Result(), row.result);
    EXPECT_EQ(m_form->edResult->Text(), row.result);
    if (row.focus != nullptr) {
      EXPECT_EQ(forms::testing::FocusedControl(), m_form->*row.focus);
    }
  }
};

constexpr auto kPrincipal = &loan::TfrmLoanCalc::edPrincipal;
constexpr auto kRate = &loan::TfrmLoanCalc::edRate;
constexpr auto kTerm = &loan::TfrmLoanCalc::edTerm;

TEST_F(InputCaseTest, ValidInputsReplaceTheResult) {
  const InputCase rows[] = {
      {"100.5", "12", "1", {}, "8.89", nullptr},  // principal computed as 100
      {"101.5", "12", "1", {}, "9.07", nullptr},  // ... and 101.5 as 102
      {" 1000 ", "12", "1", {}, "88.85", nullptr},
      {"1000", "12", "0.5", {}, "172.55", nullptr},
      {"1E3", "1.2E1", "1", {}, "88.85", nullptr},
      {"0", "12", "1", {}, "0.00", nullptr},
  };
  for (const InputCase& row : rows) Run(row);
}

TEST_F(InputCaseTest, ComplaintsComeInFieldOrderAndTheLastKeepsTheFocus) {
  const InputCase rows[] = {
      {"", "12", "1", {Note("Enter please nonzero value for Principal")}, "0.00", kPrincipal},
      {"12a", "12", "1", {Note("Principal is invalid (enter digital value please).")}, "0.00",
       kPrincipal},
      // A negative amount is still computed, after its complaint; its
      // magnitude is rounded up like a positive one.
      {"-1000", "12", "1", {Note("Enter please positive value for Principal")}, "-88.85",
       kPrincipal},
      {"1000", "-12", "1", {Note("Enter please positive value for Rate")}, "78.02", kRate},
      {"",
       "abc",
       "-1",
       {Note("Enter please nonzero value for Principal"),
        Note("Rate is invalid (enter digital value please)."),
        Note("Enter please positive value for Term of Loan")},
       "",
       kTerm},
      {"x",
       "12",
       "   ",
       {Note("Principal is invalid (enter digital value please)."),
        Note("Enter please nonzero value for Term of Loan")},
       "",
       kTerm},
      {"-5",
       "",
       "1",
       {Note("Enter please positive value for Principal"), Note("Enter please nonzero value for Rate")},
       "",
       kRate},
  };
  for (const InputCase& row : rows) Run(row);
}

TEST_F(InputCaseTest, PrincipalBeyondThirtyTwoBitsIsInvalidNotWrapped) {
  const InputCase rows[] = {
      {"3000000000", "12", "1", {Note("Principal is invalid (enter digital value please).")}, "0.00",
       kPrincipal},
      {"2147483647.5", "12", "1", {Note("Principal is invalid (enter digital value please).")},
       "0.00", kPrincipal},
      {"2147483647", "12", "1", {}, "190801320.75", nullptr},
      {"2147483647.4", "12", "1", {}, "190801320.75", nullptr},
      {"-2147483648.5", "12", "1", {Note("Enter please positive value for Principal")},
       "-190801320.84", kPrincipal},
  };
  for (const InputCase& row : rows) Run(row);
}

// A computation without a finite result clears the field, with no box of
// its own.
TEST_F(InputCaseTest, FailedComputationClearsTheResultSilently) {
  const InputCase rows[] = {
      {"1000", "0", "1", {}, "", nullptr},
      {"1000", "12", "0", {}, "", nullptr},
      {"1000", "12", "100000", {}, "", nullptr},  // 1.01^1200000 overflows
      {"1000", "", "1", {Note("Enter please nonzero value for Rate")}, "", kRate},
  };
  for (const InputCase& row : rows) Run(row);
}

// A number within the extended but beyond the double range is not the
// holder's to answer: the default error report shows it and the click ends.
TEST_F(InputCaseTest, OverflowInAFieldGoesToTheErrorReportAndLeavesTheResult) {
  const InputCase rows[] = {
      // The empty rate and term would complain if they were still read.
      {"1E400", "", "", {Error("Floating point overflow.")}, "88.85", nullptr},
      {"",
       "1E400",
       "",
       {Note("Enter please nonzero value for Principal"), Error("Floating point overflow.")},
       "88.85",
       kPrincipal},
      {"1000", "12", "-1E400", {Error("Floating point overflow.")}, "88.85", nullptr},
  };
  for (const InputCase& row : rows) Run(row);
}

}  // namespace
}  // namespace loan_test
