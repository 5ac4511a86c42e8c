// Schoolbook big-integer arithmetic on 64-bit limbs.
#include "rtl/big_integer.h"

#include <bit>
#include <cstddef>

namespace rtl {

namespace {

constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000u;
constexpr int kDigitsPerChunk = 19;

std::uint64_t TenToThe(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

}  // namespace

BigInteger::BigInteger(Uint128 value) {
  m_limbs = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
  Trim();
}

BigInteger BigInteger::FromDigits(std::string_view text) {
  BigInteger result;
  result.m_limbs.reserve(text.size() / kDigitsPerChunk + 2);
  // The first chunk takes the odd digits, so that every later one is full.
  std::size_t chunk = text.size() % kDigitsPerChunk;
  if (chunk == 0) chunk = kDigitsPerChunk;
  for (std::size_t pos = 0; pos < text.size(); pos += chunk, chunk = kDigitsPerChunk) {
    std::uint64_t value = 0;
    for (std::size_t i = pos; i < pos + chunk; ++i) {
      value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    result.MultiplyBySmall(TenToThe(static_cast<int>(chunk)), value);
  }
  return result;
}

void BigInteger::MultiplyBySmall(std::uint64_t factor, std::uint64_t addend) {
  Uint128 carry = addend;
  for (std::uint64_t& limb : m_limbs) {
    carry += static_cast<Uint128>(limb) * factor;
    limb = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  if (carry != 0) m_limbs.push_back(static_cast<std::uint64_t>(carry));
}

void BigInteger::MultiplyByPowerOfTen(std::int64_t exponent) {
  for (; exponent >= kDigitsPerChunk; exponent -= kDigitsPerChunk) {
    MultiplyBySmall(kTenToThe19);
  }
  if (exponent > 0) MultiplyBySmall(TenToThe(static_cast<int>(exponent)));
}

void BigInteger::ShiftLeft(std::int64_t bits) {
  if (IsZero() || bits <= 0) return;
  const auto limbs = static_cast<std::size_t>(bits / 64);
  const int rest = static_cast<int>(bits % 64);
  if (rest != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : m_limbs) {
      const std::uint64_t next = limb >> (64 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0) m_limbs.push_back(carry);
  }
  m_limbs.insert(m_limbs.begin(), limbs, 0);
}

void BigInteger::ShiftRightOne() {
  for (std::size_t i = 0; i < m_limbs.size(); ++i) {
    const std::uint64_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << 63 : 0;
    m_limbs[i] = (m_limbs[i] >> 1) | high;
  }
  Trim();
}

void BigInteger::Subtract(const BigInteger& smaller) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < m_limbs.size(); ++i) {
    const std::uint64_t other = i < smaller.m_limbs.size() ? smaller.m_limbs[i] : 0;
    const std::uint64_t step = m_limbs[i] - other;
    const std::uint64_t result = step - borrow;
    borrow = (m_limbs[i] < other || step < borrow) ? 1 : 0;
    m_limbs[i] = result;
  }
  Trim();
}

std::int64_t BigInteger::BitLength() const {
  if (IsZero()) return 0;
  const auto top = static_cast<std::int64_t>(m_limbs.size() - 1) * 64;
  return top + 64 - std::countl_zero(m_limbs.back());
}

int Compare(const BigInteger& a, const BigInteger& b) {
  if (a.m_limbs.size() != b.m_limbs.size()) return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
  for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
    if (a.m_limbs[i] != b.m_limbs[i]) return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
  }
  return 0;
}

void BigInteger::Trim() {
  while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
}

Uint128 DivideInPlace(BigInteger& dividend, BigInteger divisor) {
  if (divisor.IsZero() || Compare(dividend, divisor) < 0) return 0;
  // Restoring division, one quotient bit per step from the highest.
  const std::int64_t top = dividend.BitLength() - divisor.BitLength();
  divisor.ShiftLeft(top);
  Uint128 quotient = 0;
  for (std::int64_t bit = top; bit >= 0; --bit) {
    quotient <<= 1;
    if (Compare(dividend, divisor) >= 0) {
      dividend.Subtract(divisor);
      quotient |= 1;
    }
    divisor.ShiftRightOne();
  }
  return quotient;
}

}  // namespace rtl
