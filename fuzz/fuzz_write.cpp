// Number writing from arbitrary 80-bit patterns, invalid x87 encodings
// included. The text must read back to the same text, be the same with
// either separator, and every other function taking an extended must cope.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "extended_bytes.h"
#include "rtl/exceptions.h"
#include "rtl/math.h"
#include "rtl/number_text.h"
#include "rtl/x87_encoding.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckText(rtl::Extended raw) {
  const std::string shown = rtl::FloatToStr(raw, {'.'});
  std::string withComma = shown;
  for (char& c : withComma) {
    c = c == '.' ? ',' : c;
  }
  Require(rtl::FloatToStr(raw, {','}) == withComma);

  const rtl::Extended value = rtl::Canonicalize(raw);
  if (rtl::IsNaN(value)) {
    Require(shown == "NAN");
    return;
  }
  if (rtl::IsInf(value)) {
    Require(shown == (value < 0 ? "-INF" : "INF"));
    return;
  }
  const rtl::ScanResult read = rtl::ScanFloat(shown, {'.'});
  Require(read.error == rtl::ScanError::None);
  if (rtl::Abs(value) >= std::numeric_limits<rtl::Extended>::min()) {
    // Fifteen digits, rounded twice: well within 1e-14 of the value.
    Require(rtl::Abs(read.value - value) <= rtl::Abs(value) * 1e-14);
    Require(rtl::FloatToStr(read.value, {'.'}) == shown);
  }
}

// Only the library's own floating-point exceptions may come out; the
// results themselves are not checked here.
template <class Call>
void Survives(Call call) {
  try {
    call();
  } catch (const rtl::EMathError&) {
  }
}

void CheckMath(rtl::Extended a, rtl::Extended b) {
  Survives([a] { return rtl::Round(a); });
  Survives([a] { return rtl::Ceil(a); });
  Survives([a] { return rtl::Floor(a); });
  Survives([a] { return rtl::StoreDouble(a); });
  Survives([a, b] { return rtl::Power(a, b); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < fuzz::kExtendedBytes) {
    return 0;
  }
  const rtl::Extended value = fuzz::ExtendedFromBytes(data);
  CheckText(value);
  if (size >= 2 * fuzz::kExtendedBytes) {
    CheckMath(value, fuzz::ExtendedFromBytes(data + fuzz::kExtendedBytes));
  }
  return 0;
}
