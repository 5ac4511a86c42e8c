// The instalment needs the x87 unit at its full 64-bit precision: at 53 bits
// the T = 500 case loses the cent that lies just above 1000 in extended.
// Shows that a thread can start at 53 bits and that one call restores it.
#include <gtest/gtest.h>

#include <string>

#include "loan/instalment.h"
#include "rtl/x87_precision.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string SensitiveInstalment() { return loan::CalcInstalment(1000, 12, 500, 12); }

// Puts the calling thread's precision back as it was, whatever a test did.
class PrecisionRestorer {
 public:
  PrecisionRestorer() : m_saved(rtl::CurrentX87Precision()) {}
  ~PrecisionRestorer() { rtl::SetX87Precision(m_saved); }
  PrecisionRestorer(const PrecisionRestorer&) = delete;
  PrecisionRestorer& operator=(const PrecisionRestorer&) = delete;

 private:
  rtl::X87Precision m_saved;
};

TEST(X87Precision, TheInstalmentDependsOnItAndOneCallRestoresIt) {
  const PrecisionRestorer restorer;
  rtl::SetX87Precision(rtl::X87Precision::Double);
  EXPECT_EQ(rtl::CurrentX87Precision(), rtl::X87Precision::Double);
  EXPECT_NE(SensitiveInstalment(), "10.01");

  rtl::UseExtendedPrecision();
  EXPECT_EQ(rtl::CurrentX87Precision(), rtl::X87Precision::Extended);
  EXPECT_EQ(SensitiveInstalment(), "10.01");
}

#ifdef _WIN32

struct ThreadObservations {
  rtl::X87Precision atStart{};
  std::string instalmentAtStart;
  rtl::X87Precision afterCall{};
  std::string instalmentAfterCall;
};

DWORD WINAPI ObserveFreshThread(LPVOID parameter) {
  auto& seen = *static_cast<ThreadObservations*>(parameter);
  seen.atStart = rtl::CurrentX87Precision();
  seen.instalmentAtStart = SensitiveInstalment();
  rtl::UseExtendedPrecision();
  seen.afterCall = rtl::CurrentX87Precision();
  seen.instalmentAfterCall = SensitiveInstalment();
  return 0;
}

TEST(X87Precision, AThreadFromCreateThreadStartsAtDoubleUntilTheCall) {
  ThreadObservations seen;
  const HANDLE thread = CreateThread(nullptr, 0, ObserveFreshThread, &seen, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);

  EXPECT_EQ(seen.atStart, rtl::X87Precision::Double);
  EXPECT_NE(seen.instalmentAtStart, "10.01");
  EXPECT_EQ(seen.afterCall, rtl::X87Precision::Extended);
  EXPECT_EQ(seen.instalmentAfterCall, "10.01");
}

#endif

}  // namespace
