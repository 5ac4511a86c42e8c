// The precision field read and written with fnstcw/fldcw: the C libraries'
// wrappers differ (glibc's fpu_control.h; the Windows CRT's _controlfp, which
// does not support the precision field on x86-64), the instructions do not.
#include "x87_precision.h"

#include <cstdint>

namespace x87 {

namespace {

constexpr unsigned kPrecisionShift = 8;
constexpr std::uint16_t kPrecisionMask = 0x3u << kPrecisionShift;

std::uint16_t ControlWord() noexcept {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

Precision CurrentPrecision() noexcept {
  return static_cast<Precision>((ControlWord() & kPrecisionMask) >> kPrecisionShift);
}

void SetPrecision(Precision precision) noexcept {
  const auto field = static_cast<std::uint16_t>(static_cast<unsigned>(precision) << kPrecisionShift);
  const auto word = static_cast<std::uint16_t>((ControlWord() & ~kPrecisionMask) | field);
  __asm__ volatile("fldcw %0" : : "m"(word));
}

}  // namespace x87
