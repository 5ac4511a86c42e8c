// Fuzz target for the text-level conversion. The first byte picks the
// direction (its value mod 24) and, by its top bit, the decimal separator
// ("," instead of "."); the rest is the field's text. Only the two failures
// the window expects may escape, and every result must read back as a
// number with the same separator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metric/conversion.h"
#include "rtl/exceptions.h"
#include "rtl/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto direction = static_cast<std::uint8_t>(data[0] % metric::kDirectionCount);
  const rtl::FormatSettings settings{(data[0] & 0x80) != 0 ? ',' : '.'};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string result;
  try {
    result = metric::ConvertText(text, direction, settings);
  } catch (const rtl::EConvertError&) {
    return 0;
  } catch (const rtl::EOverflow&) {
    return 0;
  }
  const rtl::ScanResult reread = rtl::ScanFloat(result, settings);
  if (reread.error != rtl::ScanError::None) __builtin_trap();
  return 0;
}
