// The loan window's input holders and its click handlers.
#include "loan/Unit1.h"

#include <cmath>
#include <limits>
#include <memory>

#include "Unit1_layout.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "loan/instalment.h"
#include "rtl/exceptions.h"
#include "rtl/math.h"
#include "rtl/number_text.h"

namespace loan {

// ---- TFloatVal

void TFloatVal::ReadFromEdit(std::string_view name, forms::TEdit& edit) {
  const std::string& text = edit.Text();
  if (rtl::Trim(text).empty()) {
    Complain("Enter please nonzero value for " + std::string(name), edit);
    return;
  }
  try {
    // StoreDouble raises EOverflow past the double range; only the
    // conversion error is ours to answer.
    m_value = rtl::StoreDouble(rtl::StrToFloat(text, forms::Application().FormatSettings()));
    m_name = name;
  } catch (const rtl::EConvertError&) {
    Complain(InvalidText(name), edit);
    return;
  }
  if (m_value < 0) {
    Complain("Enter please positive value for " + std::string(name), edit);
  }
}

void TFloatVal::Complain(const std::string& text, forms::TEdit& edit) {
  forms::ShowMessage(text);
  edit.SetFocus();
}

std::string TFloatVal::InvalidText(std::string_view name) {
  return std::string(name) + " is invalid (enter digital value please).";
}

// ---- TIntVal

namespace {

// Whether value rounds (half to even) into the signed 32-bit range; the
// magnitude test first keeps rtl::Round away from its own range failure.
bool RoundsIntoInt32(double value, std::int64_t& rounded) {
  if (!(std::fabs(value) < 0x1p62)) {
    return false;
  }
  rounded = rtl::Round(value);
  return rounded >= std::numeric_limits<std::int32_t>::min() &&
         rounded <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void TIntVal::ReadFromEdit(std::string_view name, forms::TEdit& edit) {
  TFloatVal::ReadFromEdit(name, edit);
  std::int64_t rounded = 0;
  if (!RoundsIntoInt32(Value(), rounded)) {
    // A principal that cannot be held is treated like one that cannot be
    // read, instead of wrapping round to some unrelated amount.
    m_intValue = 0;
    Complain(InvalidText(name), edit);
    return;
  }
  m_intValue = static_cast<std::int32_t>(rounded);
}

// ---- TfrmLoanCalc

TfrmLoanCalc::TfrmLoanCalc(forms::TComponent* owner) : forms::TForm(owner) {
  Publish("btnCalculateClick", &TfrmLoanCalc::btnCalculateClick);
  Publish("Button1Click", &TfrmLoanCalc::Button1Click);
  LoadLayout(kUnit1Layout, kUnit1LayoutFile,
             {Field("Label1", Label1), Field("Label2", Label2), Field("Label3", Label3),
              Field("Label4", Label4), Field("Label5", Label5), Field("Label7", Label7),
              Field("Label6", Label6), Field("edPrincipal", edPrincipal), Field("edRate", edRate),
              Field("edTerm", edTerm), Field("edResult", edResult),
              Field("RadioButton1", RadioButton1), Field("RadioButton2", RadioButton2),
              Field("RadioButton3", RadioButton3), Field("RadioButton4", RadioButton4),
              Field("RadioButton5", RadioButton5), Field("RadioButton6", RadioButton6),
              Field("RadioButton7", RadioButton7), Field("RadioButton8", RadioButton8),
              Field("RadioButton9", RadioButton9), Field("RadioButton10", RadioButton10),
              Field("btnCalculate", btnCalculate), Field("Button1", Button1)});
}

void TfrmLoanCalc::btnCalculateClick(forms::TObject* /*Sender*/) {
  // Each holder is made just before its read, so a read that throws leaves
  // the later ones unmade; unique_ptr frees whichever exist.
  auto principal = std::make_unique<TIntVal>();
  principal->ReadFromEdit("Principal", *edPrincipal);
  auto rate = std::make_unique<TFloatVal>();
  rate->ReadFromEdit("Rate", *edRate);
  auto term = std::make_unique<TFloatVal>();
  term->ReadFromEdit("Term of Loan", *edTerm);
  const std::int32_t periods = PeriodsPerYear();

  std::string instalment;
  try {
    instalment = CalcInstalment(principal->IntValue(), rate->Value(), term->Value(), periods);
  } catch (...) {
    // Inputs without a finite instalment (rate or term 0, overflow, ...)
    // have had their say already; a stale figure must not stay on show.
    instalment.clear();
  }
  edResult->SetText(instalment);
}

void TfrmLoanCalc::Button1Click(forms::TObject* /*Sender*/) { Close(); }

std::int32_t TfrmLoanCalc::PeriodsPerYear() const {
  for (int i = 0; i < ComponentCount(); ++i) {
    const auto* radio = dynamic_cast<const forms::TRadioButton*>(Components(i));
    if (radio != nullptr && radio->Checked()) {
      return static_cast<std::int32_t>(radio->Tag());
    }
  }
  return 0;
}

}  // namespace loan
