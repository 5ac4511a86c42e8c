// The loan window's input holders and its click handlers.
#include "loan/Unit1.h"

#include <memory>

#include "Unit1_layout.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "loan/field_reading.h"
#include "loan/instalment.h"

namespace loan {

// ---- TFloatVal

void TFloatVal::ReadFromEdit(std::string_view name, forms::TEdit& edit) {
  const FieldReading reading =
      ReadNumberField(name, edit.Text(), forms::Application().FormatSettings());
  // Without a number the holder keeps the value and name it had before the read.
  if (reading.number) {
    m_value = *reading.number;
    m_name = name;
  }
  // Complaints are shown whether or not a number was read, one message each and in the order
  // given.
  for (const std::string& complaint : reading.complaints) {
    Complain(complaint, edit);
  }
}

void TFloatVal::Complain(const std::string& text, forms::TEdit& edit) {
  forms::ShowMessage(text);
  edit.SetFocus();
}

// ---- TIntVal

void TIntVal::ReadFromEdit(std::string_view name, forms::TEdit& edit) {
  // The base read comes first because the whole number is derived from the value it stores. Its
  // complaints are therefore shown before the one about wholeness.
  TFloatVal::ReadFromEdit(name, edit);
  const WholeNumber whole = WholeNumberOf(name, Value());
  // Stored even when there is a complaint, so the calculation goes on with whatever WholeNumberOf
  // made of the value.
  m_intValue = whole.value;
  if (whole.complaint) {
    Complain(*whole.complaint, edit);
  }
}

// ---- TfrmLoanCalc

TfrmLoanCalc::TfrmLoanCalc(forms::TComponent* owner) : forms::TForm(owner) {
  // Handlers are published under their names before LoadLayout runs, so that they can be found by
  // name while the layout loads.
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

// A complaint does not stop the click: the remaining fields are still read and the calculation is
// still tried. An exception from a read does leave the handler, and edResult then keeps its old
// text.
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
  // Reached on success and on failure alike; after a failed calculation it empties the field.
  edResult->SetText(instalment);
}

void TfrmLoanCalc::Button1Click(forms::TObject* /*Sender*/) { Close(); }

// The checked button's Tag is the number of periods, so a checked button with Tag 12 gives 12. All
// the form's radio buttons are searched as one set, and the first checked one in component order
// wins.
std::int32_t TfrmLoanCalc::PeriodsPerYear() const {
  for (int i = 0; i < ComponentCount(); ++i) {
    const auto* radio = dynamic_cast<const forms::TRadioButton*>(Components(i));
    if (radio != nullptr && radio->Checked()) {
      return static_cast<std::int32_t>(radio->Tag());
    }
  }
  // With no button checked, 0 goes on to CalcInstalment, inside the caller's try block.
  return 0;
}

}  // namespace loan
