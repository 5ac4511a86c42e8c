// Prints, for a seed and a count, one line per random input of the three
// calculators: the input and the exact text a user would be shown. Run on
// several processors and compared line by line, it tells whether they give
// the same answers (scripts/check-same-answers.sh).
// Usage: kelvo_answers <seed> <count> [--x87-precision=53|64]
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "card/card_check.h"
#include "loan/field_reading.h"
#include "loan/instalment.h"
#include "metric/conversion.h"
#include "rtl/exceptions.h"
#include "rtl/number_text.h"

#if KELVO_HAVE_X87
#include "x87_precision.h"
#endif

namespace {

// The inputs depend on the generator's raw output only (never on a standard
// distribution, whose algorithm each library may choose), so every platform
// sees the same inputs for a seed.
class Inputs {
 public:
  explicit Inputs(std::uint64_t seed) : m_rng(seed) {}

  // A whole number in [0, n).
  std::uint64_t Below(std::uint64_t n) { return m_rng() % n; }
  bool Chance(unsigned percent) { return Below(100) < percent; }

  std::string Digits(std::uint64_t count, bool leadingNonZero = false) {
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i) {
      const bool first = i == 0 && leadingNonZero;
      text += static_cast<char>('0' + (first ? 1 + Below(9) : Below(10)));
    }
    return text;
  }

  // A decimal text as a user might type it: mostly plain numbers of up to
  // 20 significant digits, some with exponents, a few huge or tiny, a few
  // not numbers at all.
  std::string NumberText() {
    if (Chance(2)) {
      static const char* const kJunk[] = {"", " ", "abc", "1.2.3", "1e", "--1", "1,5", ".", "E5"};
      return kJunk[Below(sizeof kJunk / sizeof kJunk[0])];
    }
    std::string text = Chance(15) ? "-" : "";
    text += Digits(Below(13), true);
    if (Chance(60)) {
      text += "." + Digits(Below(11));
    }
    if (text.find_first_of("0123456789") == std::string::npos) {
      text += Digits(1 + Below(3));
    }
    if (Chance(20)) {
      text += "E" + std::to_string(static_cast<int>(Below(41)) - 20);
    } else if (Chance(2)) {
      text += "E" + std::to_string(static_cast<int>(Below(10000)) - 5000);
    }
    return text;
  }

  // A loan figure: a whole part of up to maxDigits digits below limit,
  // often with a fraction.
  std::string Amount(unsigned maxDigits, std::uint64_t limit, unsigned fractionPercent) {
    std::string text = std::to_string(Below(Pow10(1 + Below(maxDigits))) % limit);
    if (Chance(fractionPercent)) {
      text += "." + Digits(1 + Below(4));
    }
    return text;
  }

 private:
  static std::uint64_t Pow10(unsigned n) { return n == 0 ? 1 : 10 * Pow10(n - 1); }
  std::mt19937_64 m_rng;
};

const rtl::FormatSettings kSettings{};

void Conversion(Inputs& in) {
  const auto direction = static_cast<std::uint8_t>(in.Below(metric::kDirectionCount));
  const std::string text = in.NumberText();
  std::cout << "conv " << metric::DirectionCaption(direction) << " '" << text << "' => ";
  try {
    std::cout << metric::ConvertText(text, direction, kSettings) << '\n';
  } catch (const rtl::Exception& error) {
    std::cout << "! " << error.Message() << '\n';
  }
}

// One loan field read by the window's own rules: each complaint the window
// would show goes into shown, in brackets; the value it goes on with.
double ReadLoanField(const std::string& name, const std::string& text, std::string& shown) {
  const loan::FieldReading reading = loan::ReadNumberField(name, text, kSettings);
  for (const std::string& complaint : reading.complaints) {
    shown += "[" + complaint + "]";
  }
  return reading.number.value_or(0);
}

void Loan(Inputs& in) {
  static const std::int32_t kPeriods[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 365};
  const std::string principalText = in.Chance(3) ? in.NumberText() : in.Amount(7, 10000000, 20);
  const std::string rateText = in.Chance(3) ? in.NumberText() : in.Amount(2, 30, 70);
  const std::string termText = in.Chance(3) ? in.NumberText() : in.Amount(2, 50, 40);
  const std::int32_t periods = kPeriods[in.Below(10)];
  std::cout << "loan '" << principalText << "' '" << rateText << "' '" << termText << "' "
            << periods << " => ";
  std::string shown;
  try {
    const loan::WholeNumber principal =
        loan::WholeNumberOf("Principal", ReadLoanField("Principal", principalText, shown));
    if (principal.complaint) shown += "[" + *principal.complaint + "]";
    const double rate = ReadLoanField("Rate", rateText, shown);
    const double term = ReadLoanField("Term of Loan", termText, shown);
    try {
      shown += loan::CalcInstalment(principal.value, rate, term, periods);
    } catch (const rtl::Exception&) {
      // The window leaves its result field empty: the inputs have had
      // their say already.
    }
  } catch (const rtl::Exception& error) {
    shown += "! " + error.Message();  // the error box of a failed read
  }
  std::cout << shown << '\n';
}

// A card number with the Luhn check digit right about half the time.
void Card(Inputs& in) {
  std::string digits = in.Digits(12 + in.Below(8));
  if (in.Chance(50)) {
    int sum = 0;
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
      int d = digits[digits.size() - 2 - i] - '0';
      if (i % 2 == 0) {
        d = d * 2 > 9 ? d * 2 - 9 : d * 2;
      }
      sum += d;
    }
    digits.back() = static_cast<char>('0' + (10 - sum % 10) % 10);
  }
  std::cout << "card " << digits << " => " << (card::IsValidCardNumber(digits) ? "valid" : "invalid")
            << '\n';
}

// "--x87-precision=64" or "=53" sets the calling thread's precision field.
// False for another option, or where there is no x87 unit.
bool SetX87PrecisionFromOption(const char* option) {
#if KELVO_HAVE_X87
  if (std::strcmp(option, "--x87-precision=64") == 0) {
    x87::SetPrecision(x87::Precision::Extended);
    return true;
  }
  if (std::strcmp(option, "--x87-precision=53") == 0) {
    x87::SetPrecision(x87::Precision::Double);
    return true;
  }
#else
  (void)option;
#endif
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: kelvo_answers <seed> <count> [--x87-precision=53|64]\n";
    return 2;
  }
  if (argc > 3 && !SetX87PrecisionFromOption(argv[3])) {
    std::cerr << "kelvo_answers: unknown option or no x87 unit: " << argv[3] << '\n';
    return 2;
  }
  Inputs in(std::strtoull(argv[1], nullptr, 10));
  const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
  for (unsigned long long i = 0; i < count; ++i) {
    switch (in.Below(3)) {
      case 0: Conversion(in); break;
      case 1: Loan(in); break;
      default: Card(in); break;
    }
  }
  return std::cout.good() ? 0 : 1;
}
