// The x87 unit's precision control for the answer comparison: the same
// program run once with the usual 64-bit significand and once with the
// 53 bits a Windows thread may start with (or an emulator may give) shows
// whether any answer depends on it. Set here, apart from the run-time
// library, so the comparison does not hang on how that library does its
// arithmetic.
#pragma once

#include <cstring>

namespace tools {

// "--x87-precision=64" or "=53": sets the calling thread's precision field
// and keeps the rest of the control word. False for another option, or
// where there is no x87 unit.
inline bool SetX87PrecisionFromOption(const char* option) {
  unsigned short field = 0;
  if (std::strcmp(option, "--x87-precision=64") == 0) {
    field = 3;
  } else if (std::strcmp(option, "--x87-precision=53") == 0) {
    field = 2;
  } else {
    return false;
  }
#if defined(__x86_64__) || defined(__i386__)
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0x300u) | (field << 8));
  __asm__ volatile("fldcw %0" : : "m"(control));
  return true;
#else
  return false;
#endif
}

}  // namespace tools
