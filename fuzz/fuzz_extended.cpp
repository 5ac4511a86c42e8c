// The software extended type against the x87 hardware: two operands of ten
// bytes each (significand, then sign and exponent, little-endian), every
// pattern the fuzzer finds, odd encodings included. Each operation,
// comparison and conversion must give the hardware's bits (any NaN for a
// NaN). Without the x87 type the operations only have to survive.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "extended_bytes.h"
#include "x87_oracle.h"

namespace {

#if KELVO_HAVE_X87

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void Compare(rtl::Extended a, rtl::Extended b) {
  const long double x = x87::ToHardware(a);
  const long double y = x87::ToHardware(b);
  Require(x87::SameResult(a + b, x87::FromHardware(x + y)));
  Require(x87::SameResult(a - b, x87::FromHardware(x - y)));
  Require(x87::SameResult(a * b, x87::FromHardware(x * y)));
  Require(x87::SameResult(a / b, x87::FromHardware(x / y)));
  if (!rtl::IsNaN(a) && !rtl::IsNaN(b)) {
    Require((a < b) == (x < y) && (a == b) == (x == y) && (a > b) == (x > y));
    Require(rtl::BitCast<std::uint64_t>(static_cast<double>(a)) ==
            rtl::BitCast<std::uint64_t>(static_cast<double>(x)));
  }
}

#else

void Compare(rtl::Extended a, rtl::Extended b) {
  static_cast<void>(a + b);
  static_cast<void>(a - b);
  static_cast<void>(a * b);
  static_cast<void>(a / b);
  static_cast<void>(a < b);
  static_cast<void>(static_cast<double>(a));
}

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * fuzz::kExtendedBytes) {
    return 0;
  }
  Compare(fuzz::ExtendedFromBytes(data), fuzz::ExtendedFromBytes(data + fuzz::kExtendedBytes));
  return 0;
}
