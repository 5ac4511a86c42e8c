// Number writing from arbitrary 80-bit patterns, invalid x87 encodings
// included. The text must read back to the same text, be the same with
// either separator, and every other function taking an extended must cope.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/math.h"
#include "rtl/number_text.h"
#include "rtl/x87_encoding.h"

namespace {

constexpr std::size_t kBytes = 10;  // the x87 format; the rest is padding

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

rtl::Extended FromBytes(const std::uint8_t* data) {
  rtl::Extended value = 0;
  std::memcpy(&value, data, kBytes);
  return value;
}

void CheckText(rtl::Extended raw) {
  const std::string shown = rtl::FloatToStr(raw, {'.'});
  std::string withComma = shown;
  for (char& c : withComma) {
    c = c == '.' ? ',' : c;
  }
  Require(rtl::FloatToStr(raw, {','}) == withComma);

  const rtl::Extended value = rtl::Canonicalize(raw);
  if (std::isnan(value)) {
    Require(shown == "NAN");
    return;
  }
  if (std::isinf(value)) {
    Require(shown == (value < 0 ? "-INF" : "INF"));
    return;
  }
  const rtl::ScanResult read = rtl::ScanFloat(shown, {'.'});
  Require(read.error == rtl::ScanError::None);
  if (std::fabs(value) >= std::numeric_limits<rtl::Extended>::min()) {
    // Fifteen digits, rounded twice: well within 1e-14 of the value.
    Require(std::fabs(read.value - value) <= std::fabs(value) * 1e-14L);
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
  if (size < kBytes) {
    return 0;
  }
  const rtl::Extended value = FromBytes(data);
  CheckText(value);
  if (size >= 2 * kBytes) {
    CheckMath(value, FromBytes(data + kBytes));
  }
  return 0;
}
