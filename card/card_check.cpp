// The card number check: digit count first, then the Luhn sum.
#include "card/card_check.h"

#include <array>
#include <cstddef>

namespace card {
namespace {

constexpr std::size_t kMaxDigits = 16;

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Only 13, 15 or 16 digits can pass (half the length between 6.5 and 8,
// but not 7).
bool IsAcceptedLength(std::size_t length) noexcept {
  return length == 13 || length == 15 || length == 16;
}

}  // namespace

bool IsValidCardNumber(std::string_view text) noexcept {
  // Count first, so a text of any length needs no more than a fixed buffer.
  std::size_t length = 0;
  for (const char c : text) {
    if (IsDigit(c)) ++length;
  }
  if (!IsAcceptedLength(length)) return false;

  std::array<int, kMaxDigits> digits{};
  std::size_t count = 0;
  for (const char c : text) {
    if (IsDigit(c)) digits[count++] = c - '0';
  }

  // Counting from the right, every second digit is doubled: for an odd
  // length these sit at even positions from the left (1-based), for an even
  // length at odd ones.
  const std::size_t half = length / 2;
  const std::size_t odd = length - 2 * half;
  int sum = 0;
  for (std::size_t i = 0; i < half; ++i) {
    const int doubled = 2 * digits[2 * i + odd];
    sum += doubled > 9 ? doubled - 9 : doubled;
  }
  for (std::size_t i = 0; i < half + odd; ++i) {
    sum += digits[2 * i + 1 - odd];
  }
  return sum % 10 == 0;
}

}  // namespace card
