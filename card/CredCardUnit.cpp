// The card number validator window's handlers. The number the user typed is
// only ever read for the check: it is not written anywhere.
#include "card/CredCardUnit.h"

#include "CredCardUnit_layout.h"
#include "card/card_check.h"

namespace card {

namespace {

constexpr std::string_view kValidVerdict = "You have enter the valid credit card number";
constexpr std::string_view kInvalidVerdict = "You have enter the invalid credit card number";

}  // namespace

TfrmCredCard::TfrmCredCard(forms::TComponent* owner) : forms::TForm(owner) {
  Publish("Button1Click", &TfrmCredCard::Button1Click);
  Publish("Button2Click", &TfrmCredCard::Button2Click);
  LoadLayout(kCredCardLayout, kCredCardLayoutFile,
             {Field("Label1", Label1), Field("edCCN", edCCN), Field("Button1", Button1),
              Field("Button2", Button2), Field("StatusBar1", StatusBar1)});
}

bool TfrmCredCard::IsValidCardNumber(std::string_view Text) const {
  return card::IsValidCardNumber(Text);
}

void TfrmCredCard::Button1Click(forms::TObject* /*Sender*/) {
  std::string_view verdict = kInvalidVerdict;
  try {
    if (IsValidCardNumber(edCCN->Text())) {
      verdict = kValidVerdict;
    }
  } catch (...) {
    // Whatever went wrong, the number is not shown to be valid.
  }
  StatusBar1->Panels()[0].SetText(verdict);
}

void TfrmCredCard::Button2Click(forms::TObject* /*Sender*/) { Close(); }

}  // namespace card
