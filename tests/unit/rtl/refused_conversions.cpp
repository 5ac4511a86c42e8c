// Compiled once per REFUSED_* macro by the unit tests, each time expected to
// fail: what would silently change a value must not compile. Without a
// macro it compiles, which shows the failures come from the refusals.
#include "rtl/extended.h"

using rtl::operator""_ext;

#if defined(REFUSED_BINARY_LITERAL)
constexpr rtl::Extended kValue = 0b11_ext;
#elif defined(REFUSED_OCTAL_LITERAL)
constexpr rtl::Extended kValue = 0123_ext;
#elif defined(REFUSED_DIGIT_SEPARATOR)
constexpr rtl::Extended kValue = 1'000_ext;
#elif defined(REFUSED_WIDE_INTEGER)
__extension__ typedef unsigned __int128 Wide;
const rtl::Extended kValue = static_cast<Wide>((std::uint64_t{1} << 62) + 1);
#elif defined(REFUSED_LONG_DOUBLE)
const rtl::Extended kValue = 0.1L;
#elif defined(REFUSED_FLOAT)
const rtl::Extended kValue = 0.1f;
#else
constexpr rtl::Extended kValue = 12.5e-3_ext + 0x1.8p1_ext + rtl::Extended{std::int64_t{7}} +
                                 rtl::Extended{0.25} + 0.5_ext + 100_ext + 1.e2_ext;
#endif

int main() { return kValue.Negative() ? 1 : 0; }
