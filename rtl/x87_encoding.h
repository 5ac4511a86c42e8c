// The bit patterns of the x87 80-bit type that are not proper values:
// turning any pattern into one that arithmetic and formatting accept.
#pragma once

#include "rtl/extended.h"

namespace rtl {

// Returns value in its canonical encoding:
//  - unnormals, pseudo-infinities and pseudo-NaNs (explicit integer bit
//    clear while the exponent is not zero), which the x87 refuses as
//    operands, become a quiet NaN;
//  - pseudo-denormals (exponent zero, integer bit set), which the x87 reads
//    as the normal number of the same significand, become that number;
//  - every other pattern comes back unchanged.
// Never throws.
Extended Canonicalize(Extended value) noexcept;

}  // namespace rtl
