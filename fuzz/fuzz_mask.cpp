// Drives the masked field's editing model with any sequence of the user's
// actions (typing, Backspace, Delete, paste, cursor moves, selections) and
// checks what must always hold: the text keeps its length, holds only digits
// and blanks, shows the blank character where the text has a blank, and the
// cursor never leaves the field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forms/mask_model.h"

namespace {

constexpr std::string_view kCardMask = "0000000000000000;1;_";

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckInvariants(const forms::MaskModel& model) {
  const std::string text = model.Text();
  const std::string shown = model.DisplayText();
  Check(text.size() == 16 && shown.size() == 16);
  Check(model.Cursor() <= model.Size() && model.Anchor() <= model.Size());
  Check(model.SelStart() + model.SelLength() <= model.Size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    Check((c >= '0' && c <= '9') || c == ' ');
    Check(shown[i] == (c == ' ' ? '_' : c));
  }
  Check(model.IsComplete() == (text.find(' ') == std::string::npos));
  Check(model.IsComplete() == !model.FirstEmptyPosition().has_value());
}

// One action from the next bytes; returns how many bytes it used.
std::size_t Act(forms::MaskModel& model, const std::uint8_t* data, std::size_t size) {
  const std::uint8_t op = data[0];
  const std::uint8_t arg = size > 1 ? data[1] : 0;
  switch (op % 8) {
    case 0: model.TypeChar(static_cast<char>(arg)); return 2;
    case 1: model.Backspace(); return 1;
    case 2: model.Delete(); return 1;
    case 3: {
      const std::size_t length = std::min<std::size_t>(arg % 40, size > 2 ? size - 2 : 0);
      model.Paste(std::string_view(reinterpret_cast<const char*>(data + 2), length));
      return 2 + length;
    }
    case 4: model.Move(static_cast<forms::CursorMove>(arg % 4), (arg & 0x10) != 0); return 2;
    case 5: model.SetCursor(arg % 20); return 2;
    case 6: model.SetSelection(arg % 20, (arg >> 4) % 20); return 2;
    default: model.SelectAll(); return 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  forms::MaskModel model(kCardMask);
  CheckInvariants(model);
  while (size > 0) {
    const std::size_t used = std::min(Act(model, data, size), size);
    data += used;
    size -= used;
    CheckInvariants(model);
  }
  return 0;
}
