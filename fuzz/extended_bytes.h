// Extended values from fuzzer bytes: the x87 layout, significand in bytes
// 0-7 and sign and exponent in bytes 8-9, little-endian, any pattern.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rtl/extended.h"

namespace fuzz {

inline constexpr std::size_t kExtendedBytes = 10;

inline rtl::Extended ExtendedFromBytes(const std::uint8_t* data) {
  std::uint64_t significand = 0;
  for (std::size_t i = 8; i-- > 0;) {
    significand = significand << 8 | data[i];
  }
  const unsigned signExponent = data[8] | static_cast<unsigned>(data[9]) << 8;
  return rtl::Extended::FromFields((signExponent & 0x8000u) != 0,
                                   static_cast<std::uint16_t>(signExponent & 0x7FFFu), significand);
}

}  // namespace fuzz
