// The card number validator window: the user types a 16-digit number into a
// masked field and "Validate" shows the verdict in the status bar.
#pragma once

#include <string_view>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/maskedit.h"
#include "forms/statusbar.h"

namespace card {

class TfrmCredCard : public forms::TForm {
 public:
  // Creates the window hidden, in its designed state (empty field, empty
  // status panel), owned by owner (normally the application). Throws
  // forms::ELayoutError when the embedded layout does not fit the class.
  explicit TfrmCredCard(forms::TComponent* owner);

  std::string_view ClassName() const override { return "TfrmCredCard"; }

  forms::TLabel* Label1 = nullptr;
  forms::TMaskEdit* edCCN = nullptr;
  forms::TButton* Button1 = nullptr;
  forms::TButton* Button2 = nullptr;
  forms::TStatusBar* StatusBar1 = nullptr;

  // card::IsValidCardNumber on Text: non-digits dropped, then 13, 15 or 16
  // digits passing the mod-10 check. Uses no window state; never throws.
  bool IsValidCardNumber(std::string_view Text) const;

  // "Validate": puts the verdict on edCCN's text into status panel 0. Any
  // failure on the way counts as an invalid number and is reported nowhere
  // else.
  void Button1Click(forms::TObject* Sender);
  // "Exit": closes the window, ending its modal showing.
  void Button2Click(forms::TObject* Sender);
};

}  // namespace card
