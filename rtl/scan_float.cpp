// Number reading: the grammar, then the value; StrToFloat adds the throw.
#include <cstddef>
#include <string>

#include "rtl/decimal_convert.h"
#include "rtl/decimal_scan.h"
#include "rtl/exceptions.h"
#include "rtl/number_text.h"

namespace rtl {

namespace {

// Enough of the text to recognise it in a report, however long it is.
constexpr std::size_t kQuotedLength = 64;

std::string Quoted(std::string_view text) {
  if (text.size() <= kQuotedLength) {
    return "'" + std::string(text) + "'";
  }
  return "'" + std::string(text.substr(0, kQuotedLength)) + "...'";
}

}  // namespace

ScanResult ScanFloat(std::string_view text, const FormatSettings& settings) noexcept {
  DecimalParts parts;
  const ScanError error = ScanDecimal(text, settings.DecimalSeparator, parts);
  if (error != ScanError::None) {
    return {0, error};
  }
  return DecimalToExtended(parts);
}

Extended StrToFloat(std::string_view text, const FormatSettings& settings) {
  const ScanResult result = ScanFloat(text, settings);
  if (result.error != ScanError::None) {
    throw EConvertError(Quoted(text) + " is not a valid floating point value");
  }
  return result.value;
}

}  // namespace rtl
