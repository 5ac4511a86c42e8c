// The metric conversion window.
#include "metric/dmcc.h"

#include "dmcc_layout.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "metric/conversion.h"
#include "rtl/exceptions.h"

namespace metric {

// Each button press runs edFrom through ConvertText and back into the same field. The constructor
// publishes the shared click handler under its name, then loads the layout and ties its components
// to the members; BitBtn1Click turns the sender's Tag into a direction and Convert does the rest.
TfrmDMCC::TfrmDMCC(forms::TComponent* owner) : TForm(owner) {
  Publish("BitBtn1Click", &TfrmDMCC::BitBtn1Click);
  LoadLayout(kDmccLayout, kDmccLayoutFile,
             {Field("edFrom", edFrom),     Field("BitBtn1", BitBtn1),   Field("BitBtn2", BitBtn2),
              Field("BitBtn3", BitBtn3),   Field("BitBtn4", BitBtn4),   Field("BitBtn5", BitBtn5),
              Field("BitBtn6", BitBtn6),   Field("BitBtn7", BitBtn7),   Field("BitBtn8", BitBtn8),
              Field("BitBtn9", BitBtn9),   Field("BitBtn10", BitBtn10), Field("BitBtn11", BitBtn11),
              Field("BitBtn12", BitBtn12), Field("BitBtn13", BitBtn13), Field("BitBtn14", BitBtn14),
              Field("BitBtn15", BitBtn15), Field("BitBtn16", BitBtn16), Field("BitBtn17", BitBtn17),
              Field("BitBtn18", BitBtn18), Field("BitBtn19", BitBtn19), Field("BitBtn20", BitBtn20),
              Field("BitBtn21", BitBtn21), Field("BitBtn22", BitBtn22), Field("BitBtn23", BitBtn23),
              Field("BitBtn24", BitBtn24), Field("Label1", Label1)});
}

void TfrmDMCC::BitBtn1Click(forms::TObject* Sender) {
  if (const auto* button = dynamic_cast<forms::TComponent*>(Sender)) {
    // Only the low byte counts: a Tag of 256 acts as 0, and -1 becomes 255, which ConvertText
    // refuses with std::out_of_range.
    Convert(static_cast<std::uint8_t>(button->Tag() & 0xFF));
  }
}

void TfrmDMCC::Convert(std::uint8_t direction) {
  std::string result;
  try {
    result = ConvertText(edFrom->Text(), direction, forms::Application().FormatSettings());
  } catch (const rtl::EConvertError&) {
    forms::ShowMessage(
        "Sorry, but you insert a non-digital value (maybe some string). Correct this please and "
        "try again");
    return;
  }
  // The output becomes the next input: 10 through "in to mm" leaves 254, and the next button
  // starts from 254.
  edFrom->SetText(result);
}

}  // namespace metric
