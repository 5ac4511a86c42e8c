// The loan window as designed: its frame, every control's class, place,
// size, tab order and caption, the frequencies' Tags and the initial state.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "backend/qt/qt_peer.h"
#include "forms/edit.h"
#include "loan_window_fixture.h"

namespace loan_test {
namespace {

// Compares the loan window, freshly opened by the fixture, with its design: the frame first, then
// a table of controls, then the starting state and one label's wrapping. The table is matched to
// the form's components by index, so creation order is itself under test. Most checks go through
// the forms classes, while the label test also reaches the native Qt widget to see what was really
// laid out.
TEST_F(LoanWindowTest, WindowFrameAsDesigned) {
  EXPECT_EQ(m_form->Name(), "frmLoanCalc");
  EXPECT_EQ(m_form->Caption(), "Kelvo Loan Repayment Calculator");
  EXPECT_EQ(m_form->ClientWidth(), 252);
  EXPECT_EQ(m_form->ClientHeight(), 436);
  EXPECT_EQ(m_form->BorderStyle(), forms::TBorderStyle::bsSingle);
  EXPECT_EQ(m_form->BorderIcons(),
            (forms::TBorderIcons{forms::TBorderIcon::biSystemMenu, forms::TBorderIcon::biMinimize}));
  EXPECT_EQ(m_form->Position(), forms::TPosition::poDesktopCenter);
  EXPECT_EQ(m_form->Font(), forms::TFont{});  // "MS Sans Serif", height -11
}

// Rows in creation order, which is also the order the frequency search
// relies on. Tab order -1: a label, not focusable.
TEST_F(LoanWindowTest, ControlsInCreationOrderAsDesigned) {
  struct Row {
    const char* name;
    const char* className;
    int left, top, width, height, tabOrder;
    const char* caption;
    int tag;
  };
  // The order is not that of the names: Label7 comes before Label6. For the radio buttons the last
  // column is the number of instalments in a year, so "four monthly" is 12 / 4 = 3 and
  // "bimonthly", every two months, is 6. A new control needs its row at the place where it is
  // created.
  const Row rows[] = {
      {"Label1", "TLabel", 48, 22, 40, 13, -1, "Principal", 0},
      {"Label2", "TLabel", 16, 53, 81, 33, -1, "Nominal Annual Interest Rate", 0},
      {"Label3", "TLabel", 29, 104, 63, 13, -1, "Term of Loan", 0},
      {"Label4", "TLabel", 185, 63, 8, 13, -1, "%", 0},
      {"Label5", "TLabel", 176, 104, 25, 13, -1, "years", 0},
      {"Label7", "TLabel", 37, 349, 48, 13, -1, "Instalment", 0},
      {"Label6", "TLabel", 86, 136, 81, 13, -1, "Instalment Period", 0},
      {"edPrincipal", "TEdit", 104, 18, 105, 21, 0, "", 0},
      {"edRate", "TEdit", 104, 59, 73, 21, 1, "", 0},
      {"edTerm", "TEdit", 104, 100, 57, 21, 2, "", 0},
      {"edResult", "TEdit", 101, 345, 121, 21, 3, "", 0},
      {"RadioButton1", "TRadioButton", 24, 168, 90, 17, 4, "yearly", 1},
      {"RadioButton2", "TRadioButton", 24, 194, 90, 17, 5, "six monthly", 2},
      {"RadioButton3", "TRadioButton", 24, 220, 90, 17, 6, "four monthly", 3},
      {"RadioButton4", "TRadioButton", 24, 245, 90, 17, 7, "quarterly", 4},
      {"RadioButton5", "TRadioButton", 24, 269, 90, 17, 8, "bimonthly", 6},
      {"RadioButton6", "TRadioButton", 136, 168, 90, 17, 9, "monthly", 12},
      {"RadioButton7", "TRadioButton", 136, 195, 90, 17, 10, "twice monthly", 24},
      {"RadioButton8", "TRadioButton", 136, 220, 90, 17, 11, "fortnightly", 26},
      {"RadioButton9", "TRadioButton", 136, 246, 90, 17, 12, "weekly", 52},
      {"RadioButton10", "TRadioButton", 136, 270, 90, 17, 13, "daily", 365},
      {"btnCalculate", "TButton", 73, 304, 105, 25, 14, "Calculate Instalment", 0},
      {"Button1", "TButton", 88, 400, 75, 25, 15, "Exit", 0},
  };
  // The loop uses the component index for rows too, so a differing count must stop the test before
  // it reads past the table.
  ASSERT_EQ(m_form->ComponentCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < m_form->ComponentCount(); ++i) {
    const Row& row = rows[i];
    // Components yields plain components; the cast gives null for one that is not a control, and
    // the assertion then ends the test before it is used.
    const auto* control = dynamic_cast<const forms::TControl*>(m_form->Components(i));
    ASSERT_NE(control, nullptr);
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(control->Name(), row.name);
    EXPECT_EQ(control->ClassName(), row.className);
    EXPECT_EQ(control->Parent(), m_form);
    EXPECT_EQ(control->Left(), row.left);
    EXPECT_EQ(control->Top(), row.top);
    gui::ExpectDesignedSize(*control, row.width, row.height);
    EXPECT_EQ(control->Caption(), row.caption);
    EXPECT_EQ(control->Tag(), row.tag);
    // Labels are not TWinControl, so the cast gives null and the row's -1 is compared instead of a
    // tab order.
    const auto* focusable = dynamic_cast<const forms::TWinControl*>(control);
    EXPECT_EQ(focusable != nullptr ? focusable->TabOrder() : -1, row.tabOrder);
    // With the parent's font in use, the form's font checked above holds for the controls as well.
    EXPECT_EQ(control->ParentFont(), true);
  }
}

TEST_F(LoanWindowTest, OpensWithYearlyCheckedAndTheResultDisplayOnly) {
  EXPECT_TRUE(m_form->RadioButton1->Checked());
  // Compares every button in the group, so a second checked one fails as surely as a missing first
  // one.
  for (const forms::TRadioButton* button : m_form->RadioButton1->Group()) {
    EXPECT_EQ(button->Checked(), button == m_form->RadioButton1) << button->Name();
  }
  // Without the size, a group that had lost some buttons would still pass the loop above.
  EXPECT_EQ(m_form->RadioButton1->Group().size(), 10u);
  EXPECT_FALSE(m_form->edResult->Enabled());
  EXPECT_FALSE(forms::testing::AcceptsInput(*m_form->edResult));
  EXPECT_TRUE(m_form->edPrincipal->Enabled());
}

// The long rate label keeps its designed size and wraps onto two lines
// instead of growing over the rate field.
TEST_F(LoanWindowTest, RateLabelWrapsWithinItsDesignedSize) {
  EXPECT_FALSE(m_form->Label2->AutoSize());
  EXPECT_TRUE(m_form->Label2->WordWrap());
  // Goes from the component through its peer to the Qt widget; qobject_cast gives null if that
  // widget is not a QLabel.
  const auto* label =
      qobject_cast<const QLabel*>(backend::qt::QtPeerBase::WidgetOf(m_form->Label2->Peer()));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), "Nominal Annual Interest Rate");
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->geometry(), QRect(16, 53, 81, 33));
  // The height Qt needs for the text wrapped at the label's width of 81 must fit the designed 33,
  // or the text would be cut off.
  EXPECT_LE(label->heightForWidth(81), 33);
  // QRect::right() is left + width - 1, here 16 + 81 - 1 = 96, which stays short of the rate field
  // at 104.
  EXPECT_LT(label->geometry().right(), m_form->edRate->Left());
}

}  // namespace
}  // namespace loan_test
