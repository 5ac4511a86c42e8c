// Number reading from arbitrary bytes, with either separator. Checks that
// the two separators behave alike, that accepted texts agree with the C
// library's reader where long double is the x87 type, and that what is read writes and reads back stably.
#ifndef _WIN32
#include <locale.h>
#endif

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/number_text.h"
#include "x87_oracle.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool SameValue(rtl::Extended a, rtl::Extended b) { return a == b && a.Negative() == b.Negative(); }

// The text with "." and "," exchanged: read with the other separator it
// must give exactly the same result.
std::string SwapSeparators(std::string_view text) {
  std::string swapped(text);
  for (char& c : swapped) {
    c = c == '.' ? ',' : c == ',' ? '.' : c;
  }
  return swapped;
}

#if KELVO_HAVE_X87
bool HasMantissaDigit(std::string_view text) {
  const auto end = text.find_first_of("Ee");
  return text.substr(0, end).find_first_of("0123456789") != std::string_view::npos;
}

#ifdef _WIN32
// The process never leaves the "C" locale it starts in (nothing calls
// setlocale), so mingw's strtold reads "." here.
long double ReadWithCLibrary(const std::string& text) { return std::strtold(text.c_str(), nullptr); }
#else
long double ReadWithCLibrary(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtold_l(text.c_str(), nullptr, cLocale);
}
#endif

// The C library's strtold reads every text the grammar accepts with "." (stopping
// before a bare exponent mark), as long as the mantissa has a digit.
void CompareWithCLibrary(std::string_view text, const rtl::ScanResult& result) {
  if (result.error == rtl::ScanError::Syntax || result.error == rtl::ScanError::ExponentTooLarge ||
      !HasMantissaDigit(text)) {
    return;
  }
  const std::string terminated(text);
  const rtl::Extended expected = x87::FromHardware(ReadWithCLibrary(terminated));
  if (rtl::IsInf(expected)) {
    Require(result.error == rtl::ScanError::OutOfRange);
  } else {
    Require(result.error == rtl::ScanError::None && SameValue(result.value, expected));
  }
}
#else
// Without the x87 type there is no C library reader to compare with.
void CompareWithCLibrary(std::string_view, const rtl::ScanResult&) {}
#endif

// Writing the value and reading the text back reproduces the text, where
// the value is normal (denormals have too few bits to keep 15 digits).
void CheckRoundTrip(rtl::Extended value, const rtl::FormatSettings& settings) {
  Require(rtl::IsFinite(value));
  const std::string shown = rtl::FloatToStr(value, settings);
  const rtl::ScanResult again = rtl::ScanFloat(shown, settings);
  Require(again.error == rtl::ScanError::None);
  if (rtl::Abs(value) >= std::numeric_limits<rtl::Extended>::min()) {
    Require(rtl::FloatToStr(again.value, settings) == shown);
  }
}

void CheckOne(std::string_view text, char separator) {
  const rtl::FormatSettings settings{separator};
  const rtl::ScanResult result = rtl::ScanFloat(text, settings);
  const rtl::FormatSettings other{separator == '.' ? ',' : '.'};
  const rtl::ScanResult swapped = rtl::ScanFloat(SwapSeparators(text), other);
  Require(swapped.error == result.error && SameValue(swapped.value, result.value));
  if (separator == '.') {
    CompareWithCLibrary(text, result);
  }
  bool thrown = false;
  try {
    Require(SameValue(rtl::StrToFloat(text, settings), result.value));
  } catch (const rtl::EConvertError&) {
    thrown = true;
  }
  Require(thrown == (result.error != rtl::ScanError::None));
  if (result.error == rtl::ScanError::None) {
    CheckRoundTrip(result.value, settings);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckOne(text, '.');
  CheckOne(text, ',');
  return 0;
}
