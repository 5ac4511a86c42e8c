// The x87 unit's precision control. Extended arithmetic only has its 64-bit
// significand when the control word says so, and not every thread starts
// that way: one made by CreateThread on Windows starts at 53 bits.
#pragma once

namespace rtl {

// The values of the control word's precision field (bits 8 and 9).
enum class X87Precision : unsigned { Single = 0, Double = 2, Extended = 3 };

X87Precision CurrentX87Precision() noexcept;

// Sets the calling thread's precision; rounding and exception masks stay.
void SetX87Precision(X87Precision precision) noexcept;

// What every thread that does the calculators' arithmetic calls first.
inline void UseExtendedPrecision() noexcept { SetX87Precision(X87Precision::Extended); }

}  // namespace rtl
