// Fuzz target for the card number check: any bytes, never a throw or a
// crash, and the verdict must agree with a plain right-to-left Luhn sum
// over the digits alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "card/card_check.h"

namespace {

bool LuhnFromTheRight(std::string_view digits) {
  int sum = 0;
  bool doubled = false;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int digit = *it - '0';
    sum += doubled ? (digit * 2) / 10 + (digit * 2) % 10 : digit;
    doubled = !doubled;
  }
  return sum % 10 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool valid = card::IsValidCardNumber(text);

  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t length = digits.size();
  const bool expected = (length == 13 || length == 15 || length == 16) && LuhnFromTheRight(digits);
  if (valid != expected || card::IsValidCardNumber(digits) != valid) __builtin_trap();
  return 0;
}
