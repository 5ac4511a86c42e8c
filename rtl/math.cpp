// Rounding to whole numbers and storing to double, with range checks on
// the values instead of floating-point traps.
#include "rtl/math.h"

#include <cmath>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

// Every whole extended in [-2^63, 2^63) converts to int64 exactly; the
// comparison also turns NaN away.
std::int64_t WholeToInt64(Extended whole) {
  if (!(whole >= -0x1p63L && whole < 0x1p63L)) {
    throw EInvalidOp();
  }
  return static_cast<std::int64_t>(whole);
}

// The smallest magnitude that rounds to infinity as a double: halfway
// between the largest double and 2^1024, where ties-to-even goes up.
constexpr Extended kDoubleOverflow = 0x1.fffffffffffff8p+1023L;

}  // namespace

std::int64_t Round(Extended value) {
  if (!std::isfinite(value)) {
    throw EInvalidOp();
  }
  // On the magnitude, so an exact half goes to the even neighbour on both
  // sides of zero; magnitude - lower is exact for every extended.
  const Extended magnitude = std::fabs(value);
  Extended rounded = std::floor(magnitude);
  const Extended fraction = magnitude - rounded;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(rounded, 2.0L) != 0)) {
    rounded += 1;
  }
  return WholeToInt64(value < 0 ? -rounded : rounded);
}

std::int64_t Ceil(Extended value) {
  if (!std::isfinite(value)) {
    throw EInvalidOp();
  }
  return WholeToInt64(std::ceil(value));
}

std::int64_t Floor(Extended value) {
  if (!std::isfinite(value)) {
    throw EInvalidOp();
  }
  return WholeToInt64(std::floor(value));
}

double StoreDouble(Extended value) {
  // Checked before converting: a finite value beyond the double range is
  // not a defined conversion.
  if (std::isfinite(value) && std::fabs(value) >= kDoubleOverflow) {
    throw EOverflow();
  }
  return static_cast<double>(value);
}

}  // namespace rtl
