// The launcher window.
#include "app/KelvoUUnit.h"

#include "KelvoUUnit_layout.h"
#include "forms/application.h"
#include "card/CredCardUnit.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"

namespace app {

// Wires the launcher's buttons to the tools. The constructor registers the handlers by name and
// then loads the layout; from there each tool button's click passes its own global pointer to
// OpenTool, which replaces the pointer's value and blocks until that window closes.
TfrmKelvoU* frmKelvoU = nullptr;
metric::TfrmDMCC* frmDMCC = nullptr;
loan::TfrmLoanCalc* frmLoanCalc = nullptr;
card::TfrmCredCard* frmCredCard = nullptr;

namespace {

// A fresh instance every time: an earlier, closed one is never shown again.
template <class Tool>
void OpenTool(Tool*& reference) {
  // The reference is set before the modal showing starts, so code running while the tool is open
  // already finds the new instance through its global.
  reference = new Tool(&forms::Application());
  reference->ShowModal();
}

}  // namespace

TfrmKelvoU::TfrmKelvoU(forms::TComponent* owner) : TForm(owner) {
  // Handlers are published before LoadLayout runs, so their names are already known when the
  // layout is read.
  Publish("FormCreate", &TfrmKelvoU::FormCreate);
  Publish("Button1Click", &TfrmKelvoU::Button1Click);
  Publish("Button2Click", &TfrmKelvoU::Button2Click);
  Publish("Button3Click", &TfrmKelvoU::Button3Click);
  Publish("Button4Click", &TfrmKelvoU::Button4Click);
  // The button members are null until this call, which pairs each with its layout name.
  LoadLayout(kKelvoULayout, kKelvoULayoutFile,
             {Field("Button1", Button1), Field("Button2", Button2), Field("Button3", Button3),
              Field("Button4", Button4)});
}

void TfrmKelvoU::FormCreate(forms::TObject* /*Sender*/) {
  forms::Application().SetTitle("Kelvo Utilities Pack");
}

void TfrmKelvoU::Button1Click(forms::TObject* /*Sender*/) { OpenTool(frmDMCC); }

void TfrmKelvoU::Button2Click(forms::TObject* /*Sender*/) { OpenTool(frmLoanCalc); }

void TfrmKelvoU::Button3Click(forms::TObject* /*Sender*/) { OpenTool(frmCredCard); }

void TfrmKelvoU::Button4Click(forms::TObject* /*Sender*/) { Close(); }

}  // namespace app
