// Round, Ceil, Floor and StoreDouble: the rounding rules, the int64 range
// edges and the double range edges.
#include "rtl/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "rtl/exceptions.h"

namespace {

using rtl::Extended;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

struct WholeCase {
  Extended value;
  std::int64_t round, ceil, floor;
};

TEST(RoundCeilFloor, Table) {
  const WholeCase cases[] = {
      {0, 0, 0, 0},
      {-0.0L, 0, 0, 0},
      {2.5L, 2, 3, 2},
      {3.5L, 4, 4, 3},
      {-2.5L, -2, -2, -3},
      {-3.5L, -4, -3, -4},
      {0.5L, 0, 1, 0},
      {-0.5L, 0, 0, -1},
      {1.5L, 2, 2, 1},
      {100.5L, 100, 101, 100},
      {101.5L, 102, 102, 101},
      {2.4L, 2, 3, 2},
      {-2.6L, -3, -2, -3},
      {0x1.3ffffffffffffffep+1L, 2, 3, 2},  // just below 2.5
      {0x1.4000000000000002p+1L, 3, 3, 2},  // just above 2.5
      {0x1.fffffffffffffffep-2L, 0, 1, 0},  // just below 0.5
      {-0x1.fffffffffffffffep-2L, 0, 0, -1},
      {8884.87L, 8885, 8885, 8884},
      {0x1p-16445L, 0, 1, 0},
      {0x1.fffffffffffffffcp+62L, kMax, kMax, kMax},  // 2^63 - 1
      {-0x1p+63L, kMin, kMin, kMin},
      {0x1.fffffffffffffff6p+62L, kMax - 1, kMax - 1, kMax - 2},  // 2^63 - 2.5: tie to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(rtl::Round(c.value), c.round);
    EXPECT_EQ(rtl::Ceil(c.value), c.ceil);
    EXPECT_EQ(rtl::Floor(c.value), c.floor);
  }
}

TEST(RoundCeilFloor, OutsideTheInt64RangeIsInvalid) {
  for (const Extended value : {kNaN, kInf, -kInf, 0x1p+63L, -0x1.0000000000000002p+63L, 1e30L}) {
    SCOPED_TRACE(testing::Message() << value);
    EXPECT_THROW(rtl::Round(value), rtl::EInvalidOp);
    EXPECT_THROW(rtl::Ceil(value), rtl::EInvalidOp);
    EXPECT_THROW(rtl::Floor(value), rtl::EInvalidOp);
  }
  // 2^63 - 0.5: Floor fits, Ceil does not, and Round's tie goes to the
  // even 2^63.
  constexpr Extended kJustBelow = 0x1.fffffffffffffffep+62L;
  EXPECT_EQ(rtl::Floor(kJustBelow), kMax);
  EXPECT_THROW(rtl::Ceil(kJustBelow), rtl::EInvalidOp);
  EXPECT_THROW(rtl::Round(kJustBelow), rtl::EInvalidOp);
  // -2^63 - 0.5 is not representable; -2^63 + 0.5 is, and rounds to even.
  EXPECT_EQ(rtl::Round(-kJustBelow), kMin);
}

// The largest double is 0x1.fffffffffffffp+1023; from the midpoint above it,
// 0x1.fffffffffffffp+1023 + 2^970, values round to infinity.
TEST(StoreDouble, RoundsToNearestAndOverflowsPastTheDoubleRange) {
  const struct {
    Extended value;
    double expected;
  } cases[] = {
      {0.1L, 0.1},
      {1 + 0x1p-53L, 1},                       // tie to even
      {1 + 0x1p-53L + 0x1p-63L, 1 + 0x1p-52},  // just past the tie
      {0x1.fffffffffffffp+1023L, 0x1.fffffffffffffp+1023},
      {0x1.fffffffffffff7fep+1023L, 0x1.fffffffffffffp+1023},  // just below the midpoint
      {-0x1.fffffffffffff7fep+1023L, -0x1.fffffffffffffp+1023},
      {1e-400L, 0},               // underflow is not a failure
      {0x1.8p-1074L, 0x1p-1073},  // a denormal tie to even
      {-0.0L, -0.0},
      {kInf, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected);
    const double stored = rtl::StoreDouble(c.value);
    EXPECT_EQ(stored, c.expected);
    EXPECT_EQ(std::signbit(stored), std::signbit(c.expected));
  }
  EXPECT_TRUE(std::isnan(rtl::StoreDouble(kNaN)));
  for (const Extended value : {0x1.fffffffffffff8p+1023L, -0x1.fffffffffffff8p+1023L, 1e309L,
                               0x1.fffffffffffffffep+16383L}) {
    SCOPED_TRACE(testing::Message() << value);
    EXPECT_THROW(rtl::StoreDouble(value), rtl::EOverflow);
  }
}

}  // namespace
