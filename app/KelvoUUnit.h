// The launcher window: one button per tool, each opening a fresh instance of
// the tool's window modally, and "Exit".
#pragma once

#include "forms/button.h"
#include "forms/form.h"

namespace metric {
class TfrmDMCC;
}
namespace loan {
class TfrmLoanCalc;
}
namespace card {
class TfrmCredCard;
}

namespace app {

class TfrmKelvoU : public forms::TForm {
 public:
  // Builds the window from its layout (KelvoUUnit.layout); its OnCreate sets
  // the application title. Throws forms::ELayoutError for a faulty layout.
  explicit TfrmKelvoU(forms::TComponent* owner);
  std::string_view ClassName() const override { return "TfrmKelvoU"; }

  forms::TButton* Button1 = nullptr;
  forms::TButton* Button2 = nullptr;
  forms::TButton* Button3 = nullptr;
  forms::TButton* Button4 = nullptr;

  // Sets the application title, "Kelvo Utilities Pack".
  void FormCreate(forms::TObject* Sender);
  // Each creates a new tool window owned by the application, keeps it in
  // the tool's reference below and shows it modally.
  void Button1Click(forms::TObject* Sender);
  void Button2Click(forms::TObject* Sender);
  void Button3Click(forms::TObject* Sender);
  // Closes the launcher, which ends the program.
  void Button4Click(forms::TObject* Sender);
};

// The launcher, and the newest instance of each tool window (older ones
// stay, hidden, owned by the application until the program ends).
extern TfrmKelvoU* frmKelvoU;
extern metric::TfrmDMCC* frmDMCC;
extern loan::TfrmLoanCalc* frmLoanCalc;
extern card::TfrmCredCard* frmCredCard;

}  // namespace app
