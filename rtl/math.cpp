// Rounding to whole numbers and storing to double, with range checks on
// the values instead of floating-point traps.
#include "rtl/math.h"

#include "rtl/exceptions.h"

namespace rtl {

namespace {

// A finite magnitude split into its whole part and how the fraction
// compares with one half.
struct WholeAndFraction {
  Uint128 whole = 0;  // at most 2^64: larger magnitudes are cut to that
  std::strong_ordering fraction = std::strong_ordering::equal;  // against 1/2
  bool hasFraction = false;
};

WholeAndFraction Split(Extended value) {
  const soft::Unpacked u = soft::Unpack(value);
  if (u.significand == 0) return {};
  const std::int64_t point = static_cast<std::int64_t>(Extended::kBias) + 63 - u.exponent;
  if (point < 0) return {Uint128{1} << 64};  // 2^64 or more: beyond every result
  // The significand over 2^point, with the bits below the point kept
  // at the top of a 128-bit word (or only their presence, when far down).
  const Uint128 scaled = soft::ShiftRightJam(static_cast<Uint128>(u.significand) << 64, point);
  const auto below = static_cast<std::uint64_t>(scaled);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  return {scaled >> 64, below <=> kHalf, below != 0};
}

// A whole magnitude with its sign, checked against the signed 64-bit range.
std::int64_t WholeToInt64(bool negative, Uint128 magnitude) {
  constexpr Uint128 kLimit = Uint128{1} << 63;
  if (negative ? magnitude > kLimit : magnitude >= kLimit) {
    throw EInvalidOp();
  }
  const auto bits = static_cast<std::uint64_t>(magnitude);
  return static_cast<std::int64_t>(negative ? 0 - bits : bits);
}

// The smallest magnitude that rounds to infinity as a double: halfway
// between the largest double and 2^1024, where ties-to-even goes up.
constexpr Extended kDoubleOverflow = 0x1.fffffffffffff8p+1023_ext;

void RequireFinite(Extended value) {
  if (!IsFinite(value)) {
    throw EInvalidOp();
  }
}

}  // namespace

std::int64_t Round(Extended value) {
  RequireFinite(value);
  const WholeAndFraction parts = Split(value);
  const bool odd = (parts.whole & 1) != 0;
  const bool up = parts.fraction > 0 || (parts.fraction == 0 && odd);
  return WholeToInt64(value.Negative(), parts.whole + (up ? 1 : 0));
}

std::int64_t Ceil(Extended value) {
  RequireFinite(value);
  const WholeAndFraction parts = Split(value);
  const bool up = !value.Negative() && parts.hasFraction;
  return WholeToInt64(value.Negative(), parts.whole + (up ? 1 : 0));
}

std::int64_t Floor(Extended value) {
  RequireFinite(value);
  const WholeAndFraction parts = Split(value);
  const bool up = value.Negative() && parts.hasFraction;
  return WholeToInt64(value.Negative(), parts.whole + (up ? 1 : 0));
}

double StoreDouble(Extended value) {
  if (IsFinite(value) && Abs(value) >= kDoubleOverflow) {
    throw EOverflow();
  }
  return static_cast<double>(value);
}

}  // namespace rtl
