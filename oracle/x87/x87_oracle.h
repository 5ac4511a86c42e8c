// The hardware long double as the oracle for rtl::Extended, where it is
// the x87 80-bit type (x86 and x86-64, mingw-w64 included). Elsewhere
// KELVO_HAVE_X87 is 0 and only the recorded cases run.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "rtl/extended.h"

// KELVO_HAVE_X87 comes from the build (oracle/x87/CMakeLists.txt); the
// type's width is checked here so a wrong decision cannot go unnoticed.
#if !defined(KELVO_HAVE_X87)
#error "link kelvo_x87_oracle, which defines KELVO_HAVE_X87"
#elif KELVO_HAVE_X87 && LDBL_MANT_DIG != 64
#error "KELVO_HAVE_X87 is set but long double is not the x87 type"
#endif

namespace x87 {

// Equal bits, NaNs included: their sign and payload are what the x87 gives.
inline bool SameResult(rtl::Extended a, rtl::Extended b) { return rtl::SameBits(a, b); }

#if KELVO_HAVE_X87

inline long double ToHardware(rtl::Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.Significand();
  const auto signExponent =
      static_cast<std::uint16_t>((x.Negative() ? 0x8000u : 0u) | x.BiasedExponent());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline rtl::Extended FromHardware(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return rtl::Extended::FromFields((signExponent & 0x8000u) != 0,
                                   static_cast<std::uint16_t>(signExponent & 0x7FFFu), significand);
}

#endif

}  // namespace x87
