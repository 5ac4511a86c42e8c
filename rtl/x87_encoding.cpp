// Decoding of the x87 80-bit layout: 64-bit significand with an explicit
// integer bit (bytes 0-7), then sign and 15-bit biased exponent (bytes 8-9).
#include "rtl/x87_encoding.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rtl {

namespace {

constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The weight of the significand's lowest bit at the smallest exponent.
constexpr int kLowestBitExponent = -16445;

}  // namespace

Extended Canonicalize(Extended value) noexcept {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof signAndExponent);
  const bool integerBit = (significand & kIntegerBit) != 0;
  const bool exponentZero = (signAndExponent & kExponentMask) == 0;
  if (!exponentZero && !integerBit) {
    return std::numeric_limits<Extended>::quiet_NaN();
  }
  if (exponentZero && integerBit) {
    // Rebuilt from an ordinary integer, so the result is a normal number.
    const Extended magnitude = std::ldexp(static_cast<Extended>(significand), kLowestBitExponent);
    return (signAndExponent & kSignBit) != 0 ? -magnitude : magnitude;
  }
  return value;
}

}  // namespace rtl
