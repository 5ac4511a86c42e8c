// TFloatVal and TIntVal read against the loan window's real fields: values,
// names, rounding, the complaints and where the focus goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "loan_window_fixture.h"
#include "rtl/exceptions.h"

namespace loan_test {
namespace {

const char kNonzero[] = "Enter please nonzero value for Principal";
const char kInvalid[] = "Principal is invalid (enter digital value please).";
const char kPositive[] = "Enter please positive value for Principal";

struct IntCase {
  const char* text;
  std::vector<const char*> boxes;
  double value;
  const char* name;
  std::int32_t intValue;
};

TEST_F(LoanWindowTest, IntValReadsRoundsAndComplains) {
  const IntCase rows[] = {
      {"100.5", {}, 100.5, "Principal", 100},  // halves go to the even neighbour
      {"101.5", {}, 101.5, "Principal", 102},
      {"2.5", {}, 2.5, "Principal", 2},
      {"3.5", {}, 3.5, "Principal", 4},
      {".5", {}, 0.5, "Principal", 0},
      {"1E", {}, 1, "Principal", 1},
      {"0", {}, 0, "Principal", 0},
      {"-0", {}, 0, "Principal", 0},  // not below zero: no complaint
      {"-2.5", {kPositive}, -2.5, "Principal", -2},
      {"", {kNonzero}, 0, "", 0},
      {" \t ", {kNonzero}, 0, "", 0},
      {"12a", {kInvalid}, 0, "", 0},
      {"5\t", {kInvalid}, 0, "", 0},
      {"1,5", {kInvalid}, 0, "", 0},
      {"2147483647", {}, 2147483647, "Principal", 2147483647},
      {"2147483647.5", {kInvalid}, 2147483647.5, "Principal", 0},
      {"-2147483648.5", {kPositive}, -2147483648.5, "Principal", -2147483647 - 1},
      {"-2147483649", {kPositive, kInvalid}, -2147483649.0, "Principal", 0},
      {"3000000000", {kInvalid}, 3e9, "Principal", 0},
      {"1E300", {kInvalid}, 1e300, "Principal", 0},
      {"1.7976931348623157E308", {kInvalid}, 1.7976931348623157e308, "Principal", 0},
  };
  for (const IntCase& row : rows) {
    SCOPED_TRACE(std::string("text '") + row.text + "'");
    if (forms::Application().FormatSettings().DecimalSeparator != '.' &&
        std::string(row.text).find_first_of(".,") != std::string::npos) {
      continue;  // these rows are written for the point; the separator test covers others
    }
    recorder.Clear();
    m_form->edPrincipal->SetText(row.text);
    m_form->edRate->SetFocus();
    loan::TIntVal holder;
    holder.ReadFromEdit("Principal", *m_form->edPrincipal);
    std::vector<Box> boxes;
    for (const char* text : row.boxes) boxes.push_back(Note(text));
    ExpectBoxes(boxes);
    EXPECT_EQ(holder.Value(), row.value);
    EXPECT_EQ(holder.Name(), row.name);
    EXPECT_EQ(holder.IntValue(), row.intValue);
    forms::testing::ProcessEvents();
    EXPECT_EQ(forms::testing::FocusedControl(),
              row.boxes.empty() ? m_form->edRate : m_form->edPrincipal);
  }
}

// A holder that already holds a number keeps it when a later read fails.
TEST_F(LoanWindowTest, FloatValKeepsItsValueWhenAReadFails) {
  loan::TFloatVal holder;
  m_form->edTerm->SetText("5");
  holder.ReadFromEdit("Term of Loan", *m_form->edTerm);
  m_form->edTerm->SetText("abc");
  holder.ReadFromEdit("Term of Loan", *m_form->edTerm);
  m_form->edTerm->SetText("  ");
  holder.ReadFromEdit("Term of Loan", *m_form->edTerm);
  EXPECT_EQ(holder.Value(), 5);
  EXPECT_EQ(holder.Name(), "Term of Loan");
  ExpectBoxes({Note("Term of Loan is invalid (enter digital value please)."),
               Note("Enter please nonzero value for Term of Loan")});

  m_form->edTerm->SetText("-3");
  holder.ReadFromEdit("Term of Loan", *m_form->edTerm);
  EXPECT_EQ(holder.Value(), -3);
}

// Beyond the double range the read raises instead of answering, and the
// holder is left as it was.
TEST_F(LoanWindowTest, ValueBeyondDoubleRangeThrowsOverflow) {
  // 2^1024 - 2^970: halfway between the largest double and 2^1024, which
  // the tie to even turns into 2^1024.
  const char* const midpoint =
      "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901"
      "79775872070963302864166928879109465555478519404026306574886715058206819089020007083836762"
      "73854845817711531764475730270069855571366959622842914819860834936475292719074168444365510"
      "704342711559699508093042880177904174497792";
  for (const char* text : {"1E400", "-1.8E308", midpoint}) {
    SCOPED_TRACE(std::string(text).substr(0, 20));
    recorder.Clear();
    loan::TIntVal holder;
    m_form->edPrincipal->SetText(text);
    EXPECT_THROW(holder.ReadFromEdit("Principal", *m_form->edPrincipal), rtl::EOverflow);
    EXPECT_EQ(holder.Value(), 0);
    EXPECT_EQ(holder.Name(), "");
    EXPECT_EQ(holder.IntValue(), 0);
    ExpectBoxes({});
  }
}

// The user's decimal separator reads; the other one is not a number. Run
// once more under a locale with the comma (see CMakeLists.txt).
TEST_F(LoanWindowTest, ReadsWithTheApplicationsDecimalSeparator) {
  const char separator = forms::Application().FormatSettings().DecimalSeparator;
  if (const char* expected = std::getenv("KELVO_EXPECT_SEPARATOR")) {
    ASSERT_EQ(separator, expected[0]);
  }
  const char other = separator == '.' ? ',' : '.';
  loan::TFloatVal holder;
  m_form->edRate->SetText(std::string("2") + separator + "25");
  holder.ReadFromEdit("Rate", *m_form->edRate);
  EXPECT_EQ(holder.Value(), 2.25);
  ExpectBoxes({});

  m_form->edRate->SetText(std::string("3") + other + "5");
  holder.ReadFromEdit("Rate", *m_form->edRate);
  EXPECT_EQ(holder.Value(), 2.25);
  ExpectBoxes({Note("Rate is invalid (enter digital value please).")});
}

}  // namespace
}  // namespace loan_test
