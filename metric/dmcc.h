// The metric conversion window: one field that is both input and output,
// and 24 buttons, one per conversion direction (the button's Tag).
#pragma once

#include <cstdint>

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"

namespace metric {

class TfrmDMCC : public forms::TForm {
 public:
  // Builds the window from its layout (dmcc.layout). Throws
  // forms::ELayoutError when the embedded layout does not fit the class.
  explicit TfrmDMCC(forms::TComponent* owner);
  std::string_view ClassName() const override { return "TfrmDMCC"; }

  forms::TEdit* edFrom = nullptr;
  forms::TBitBtn* BitBtn1 = nullptr;
  forms::TBitBtn* BitBtn2 = nullptr;
  forms::TBitBtn* BitBtn3 = nullptr;
  forms::TBitBtn* BitBtn4 = nullptr;
  forms::TBitBtn* BitBtn5 = nullptr;
  forms::TBitBtn* BitBtn6 = nullptr;
  forms::TBitBtn* BitBtn7 = nullptr;
  forms::TBitBtn* BitBtn8 = nullptr;
  forms::TBitBtn* BitBtn9 = nullptr;
  forms::TBitBtn* BitBtn10 = nullptr;
  forms::TBitBtn* BitBtn11 = nullptr;
  forms::TBitBtn* BitBtn12 = nullptr;
  forms::TBitBtn* BitBtn13 = nullptr;
  forms::TBitBtn* BitBtn14 = nullptr;
  forms::TBitBtn* BitBtn15 = nullptr;
  forms::TBitBtn* BitBtn16 = nullptr;
  forms::TBitBtn* BitBtn17 = nullptr;
  forms::TBitBtn* BitBtn18 = nullptr;
  forms::TBitBtn* BitBtn19 = nullptr;
  forms::TBitBtn* BitBtn20 = nullptr;
  forms::TBitBtn* BitBtn21 = nullptr;
  forms::TBitBtn* BitBtn22 = nullptr;
  forms::TBitBtn* BitBtn23 = nullptr;
  forms::TBitBtn* BitBtn24 = nullptr;
  forms::TLabel* Label1 = nullptr;

  // The handler of all 24 buttons: converts in the direction given by the
  // low byte of the sender's Tag.
  void BitBtn1Click(forms::TObject* Sender);

  // Reads edFrom, converts it in direction (0..23) and writes the result
  // back. A text that is not a number shows the "non-digital value" message
  // and leaves the field as typed. rtl::EOverflow (a number or result beyond
  // the double range) propagates to the default error report, the field
  // unchanged.
  void Convert(std::uint8_t direction);
};

}  // namespace metric
