// The payment card number check: length 13, 15 or 16 digits and mod 10.
#pragma once

#include <string_view>

namespace card {

// Non-digits (blanks included) are dropped before counting. True only for
// 13, 15 or 16 digits whose Luhn check holds. Never throws.
bool IsValidCardNumber(std::string_view text) noexcept;

}  // namespace card
