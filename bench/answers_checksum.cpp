// A checksum of the answers to a large random set of conversions, loans and
// card numbers, to compare builds for different processors (and, on x86,
// the x87 at 53-bit precision: any argument). Every random draw is its own
// statement, so the set is the same whatever order a compiler evaluates
// arguments in. DUMP=1 prints every answer, one a line.
// Usage: answers_checksum [53]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "card/card_check.h"
#include "loan/instalment.h"
#include "metric/conversion.h"
#include "rtl/exceptions.h"

namespace {

constexpr int kFrequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 365};
constexpr int kRounds = 100'000;

class Answers {
 public:
  void Add(const std::string& answer) {
    if (m_dump) std::puts(answer.c_str());
    for (const char c : answer + '|') {
      m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    ++m_count;
  }
  template <class Call>
  void AddOrFailure(Call call) {
    try {
      Add(call());
    } catch (const rtl::Exception& failure) {
      Add(failure.Message());
    }
  }
  void Print() const {
    std::printf("answers %ld checksum %016llx\n", m_count, static_cast<unsigned long long>(m_hash));
  }

 private:
  bool m_dump = std::getenv("DUMP") != nullptr;
  std::uint64_t m_hash = 1469598103934665603u;
  long m_count = 0;
};

void UseDoublePrecision() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  word = static_cast<std::uint16_t>((word & ~0x300u) | 0x200u);
  __asm__ volatile("fldcw %0" : : "m"(word));
#endif
}

std::string NumberText(std::mt19937_64& random) {
  const auto whole = random() % 100000;
  const auto fraction = random() % 1000;
  std::string text = std::to_string(whole) + "." + std::to_string(fraction);
  if (random() % 4 == 0) {
    const int exponent = static_cast<int>(random() % 40) - 20;
    text += "e" + std::to_string(exponent);
  }
  return text;
}

}  // namespace

int main(int argc, char**) {
  if (argc > 1) UseDoublePrecision();
  std::mt19937_64 random(16);
  Answers answers;
  for (int i = 0; i < kRounds; ++i) {
    const std::string text = NumberText(random);
    const auto direction = static_cast<std::uint8_t>(random() % 24);
    answers.AddOrFailure([&] { return metric::ConvertText(text, direction, {}); });
    const auto principal = static_cast<std::int32_t>(1 + random() % 1000000);
    const double rate = static_cast<double>(1 + random() % 30000) / 1000;
    const double term = static_cast<double>(1 + random() % 4000) / 100;
    const int periods = kFrequencies[random() % 10];
    answers.AddOrFailure([&] { return loan::CalcInstalment(principal, rate, term, periods); });
    std::string card;
    const int length = 13 + static_cast<int>(random() % 4);
    for (int k = 0; k < length; ++k) card += static_cast<char>('0' + random() % 10);
    answers.Add(card::IsValidCardNumber(card) ? "valid" : "invalid");
  }
  answers.Print();
  return 0;
}
