// The loan repayment calculator window and the two holders that read its
// numeric inputs, complaining by message box about missing, non-numeric or
// negative values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/radiobutton.h"

namespace loan {

// A real-valued input read from an edit field for one calculation.
class TFloatVal : public forms::TObject {
 public:
  std::string_view ClassName() const override { return "TFloatVal"; }

  // 0 until a number has been read; keeps a negative number (after its
  // complaint) and keeps its previous value when the text is missing or not
  // a number.
  double Value() const { return m_value; }
  // Empty until a number has been read, then the display name it was read
  // under.
  const std::string& Name() const { return m_name; }

  // Reads edit's text by loan::ReadNumberField with the application's
  // decimal separator; a number read is stored as Value, and name as Name
  // (a missing or unreadable number leaves both unchanged). Each complaint
  // is a ShowMessage followed by moving the focus to edit.
  // Returns nothing: the caller goes on whatever happened. Throws what
  // ShowMessage and SetFocus throw, and rtl::EOverflow for a number within
  // the extended but beyond the double range (Value and Name unchanged).
  void ReadFromEdit(std::string_view name, forms::TEdit& edit);

 protected:
  // Shows text and hands the focus to the field it is about.
  static void Complain(const std::string& text, forms::TEdit& edit);

 private:
  double m_value = 0;
  std::string m_name;
};

// A whole-number input (the principal): a TFloatVal that also keeps its
// value rounded to a signed 32-bit whole number.
class TIntVal : public TFloatVal {
 public:
  std::string_view ClassName() const override { return "TIntVal"; }

  // 0 until read; Value rounded half to even (2.5 -> 2, -2.5 -> -2).
  std::int32_t IntValue() const { return m_intValue; }

  // Hides TFloatVal::ReadFromEdit (deliberately not virtual): runs it with
  // all its complaints, then sets IntValue from Value by
  // loan::WholeNumberOf, showing its complaint (a value outside the signed
  // 32-bit range) and moving the focus to edit. Throws what TFloatVal::ReadFromEdit throws.
  void ReadFromEdit(std::string_view name, forms::TEdit& edit);

 private:
  std::int32_t m_intValue = 0;
};

// The calculator window, built from Unit1.layout.
class TfrmLoanCalc : public forms::TForm {
 public:
  // Creates the window hidden, in its designed state, owned by owner
  // (normally the application). Throws forms::ELayoutError when the
  // embedded layout does not fit the class.
  explicit TfrmLoanCalc(forms::TComponent* owner);

  std::string_view ClassName() const override { return "TfrmLoanCalc"; }

  forms::TLabel* Label1 = nullptr;
  forms::TLabel* Label2 = nullptr;
  forms::TLabel* Label3 = nullptr;
  forms::TLabel* Label4 = nullptr;
  forms::TLabel* Label5 = nullptr;
  forms::TLabel* Label7 = nullptr;
  forms::TLabel* Label6 = nullptr;
  forms::TEdit* edPrincipal = nullptr;
  forms::TEdit* edRate = nullptr;
  forms::TEdit* edTerm = nullptr;
  forms::TEdit* edResult = nullptr;
  forms::TRadioButton* RadioButton1 = nullptr;
  forms::TRadioButton* RadioButton2 = nullptr;
  forms::TRadioButton* RadioButton3 = nullptr;
  forms::TRadioButton* RadioButton4 = nullptr;
  forms::TRadioButton* RadioButton5 = nullptr;
  forms::TRadioButton* RadioButton6 = nullptr;
  forms::TRadioButton* RadioButton7 = nullptr;
  forms::TRadioButton* RadioButton8 = nullptr;
  forms::TRadioButton* RadioButton9 = nullptr;
  forms::TRadioButton* RadioButton10 = nullptr;
  forms::TButton* btnCalculate = nullptr;
  forms::TButton* Button1 = nullptr;

  // "Calculate Instalment": reads principal, rate and term (each with its
  // complaints, in that order; none stops the calculation), takes the
  // periods per year from the checked frequency and writes the instalment
  // into edResult. A failed computation clears edResult without a message.
  // A read that throws (rtl::EOverflow) ends the click there, leaving
  // edResult unchanged; the exception goes on to the caller.
  void btnCalculateClick(forms::TObject* Sender);
  // "Exit": closes the window, ending its modal showing.
  void Button1Click(forms::TObject* Sender);

 private:
  // The Tag of the first checked radio button in creation order; 0 when
  // none is checked (the computation then fails).
  std::int32_t PeriodsPerYear() const;
};

}  // namespace loan
