// Schoolbook big-integer arithmetic on 64-bit limbs.
#include "rtl/big_integer.h"

#include <bit>
#include <cstddef>

namespace rtl {

namespace {

// Holds non-negative integers as 64-bit limbs, lowest first, with zero as an empty list. Decimal
// text is built up by repeated multiply-and-add, values are scaled by powers of ten or two, and
// DivideInPlace splits one into quotient and remainder. Compare and BitLength rely on the top limb
// being non-zero, so steps that can leave zero limbs there end with Trim.
constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000u;
// 10^19 is below 2^64 (about 1.8 * 10^19) and 10^20 is not, so 19 digits are the most that always
// fit one limb.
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

// Expects digits only and checks nothing; empty text gives zero. Twenty digits are taken as 1 and
// then 19, each chunk scaling what came before.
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

// The carry cannot overflow: (2^64 - 1)^2 plus a carry below 2^64 stays under 2^128. The factor
// must not be 0, since nothing is trimmed here.
void BigInteger::MultiplyBySmall(std::uint64_t factor, std::uint64_t addend) {
  Uint128 carry = addend;
  for (std::uint64_t& limb : m_limbs) {
    carry += static_cast<Uint128>(limb) * factor;
    limb = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  if (carry != 0) m_limbs.push_back(static_cast<std::uint64_t>(carry));
}

// An exponent of 40 multiplies by 10^19 twice and then by 10^2; zero or below changes nothing.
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
  // A whole-limb shift skips this, as shifting a limb by 64 is undefined. A shift by 70 moves 6
  // bits here and adds one zero limb below.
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

// Takes 0 to 63 bits; those shifted out at the bottom are lost.
void BigInteger::ShiftRight(int bits) {
  if (bits == 0) return;
  for (std::size_t i = 0; i < m_limbs.size(); ++i) {
    const std::uint64_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << (64 - bits) : 0;
    m_limbs[i] = (m_limbs[i] >> bits) | high;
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

// Subtracts factor * divisor from the limbs starting at `at`; returns what
// the top limb still owed (non-zero: the factor was one too large).
std::uint64_t BigInteger::SubtractMultiple(const BigInteger& divisor, std::uint64_t factor,
                                           std::size_t at) {
  std::uint64_t carry = 0;
  std::uint64_t borrow = 0;
  const std::size_t n = divisor.m_limbs.size();
  for (std::size_t i = 0; i <= n; ++i) {
    const Uint128 product = i < n ? static_cast<Uint128>(divisor.m_limbs[i]) * factor + carry
                                  : static_cast<Uint128>(carry);
    carry = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    std::uint64_t& limb = m_limbs[at + i];
    const std::uint64_t step = limb - low;
    // The two conditions never hold together, so the borrow stays 0 or 1: when limb < low, the
    // wrapped step is at least 1.
    const std::uint64_t nextBorrow = (limb < low || step < borrow) ? 1 : 0;
    limb = step - borrow;
    borrow = nextBorrow;
  }
  return borrow;
}

// The carry out of the top limb is dropped on purpose: it cancels the borrow SubtractMultiple
// returned.
void BigInteger::AddBack(const BigInteger& divisor, std::size_t at) {
  std::uint64_t carry = 0;
  const std::size_t n = divisor.m_limbs.size();
  for (std::size_t i = 0; i <= n; ++i) {
    const Uint128 sum = static_cast<Uint128>(m_limbs[at + i]) + (i < n ? divisor.m_limbs[i] : 0) + carry;
    m_limbs[at + i] = static_cast<std::uint64_t>(sum);
    carry = static_cast<std::uint64_t>(sum >> 64);
  }
}

// Returns the quotient and leaves the remainder in dividend. The quotient must fit 128 bits, as
// higher digits are shifted out. For 7 / 2 both are shifted by 62, the digits come out as 0 and 3,
// and the remainder 2^62 shifts back to 1.
Uint128 DivideInPlace(BigInteger& dividend, BigInteger divisor) {
  if (divisor.IsZero() || Compare(dividend, divisor) < 0) return 0;
  // Long division one 64-bit digit at a time (Knuth's algorithm D): with
  // the divisor's top bit set, the estimate from the top limbs is at most
  // two too large.
  const int shift = std::countl_zero(divisor.m_limbs.back());
  divisor.ShiftLeft(shift);
  dividend.ShiftLeft(shift);
  auto& a = dividend.m_limbs;
  const auto& b = divisor.m_limbs;
  const std::size_t n = b.size();
  // The extra top limb gives the first digit's estimate a high half to read and SubtractMultiple a
  // limb for its last carry.
  a.push_back(0);
  Uint128 quotient = 0;
  for (std::size_t j = a.size() - n; j-- > 0;) {
    const Uint128 top = (static_cast<Uint128>(a[j + n]) << 64) | a[j + n - 1];
    Uint128 digit = top / b[n - 1];
    Uint128 rest = top % b[n - 1];
    const std::uint64_t next = n >= 2 ? b[n - 2] : 0;
    const std::uint64_t below = n >= 2 ? a[j + n - 2] : 0;
    // The first test also guards the product, which fits 128 bits only once digit fits 64. When
    // rest outgrows 64 bits the estimate can no longer be too large by this test, so the loop
    // stops.
    while ((digit >> 64) != 0 || digit * next > ((rest << 64) | below)) {
      --digit;
      rest += b[n - 1];
      if ((rest >> 64) != 0) break;
    }
    if (dividend.SubtractMultiple(divisor, static_cast<std::uint64_t>(digit), j) != 0) {
      --digit;
      dividend.AddBack(divisor, j);
    }
    quotient = (quotient << 64) | static_cast<std::uint64_t>(digit);
  }
  // Needed even before ShiftRight, which returns without trimming when shift is 0.
  dividend.Trim();
  dividend.ShiftRight(shift);
  return quotient;
}

}  // namespace rtl
