// Linked into a test program, runs its whole suite with the x87 precision
// control named by KELVO_X87_PRECISION ("53" or "24"; unset: left alone),
// to show that no result depends on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "x87_precision.h"

namespace {

class PrecisionEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    const char* setting = std::getenv("KELVO_X87_PRECISION");
    if (setting == nullptr) return;
    const std::string_view bits = setting;
    x87::SetPrecision(bits == "24" ? x87::Precision::Single : x87::Precision::Double);
    ASSERT_EQ(x87::CurrentPrecision(),
              bits == "24" ? x87::Precision::Single : x87::Precision::Double);
  }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new PrecisionEnvironment);

}  // namespace
