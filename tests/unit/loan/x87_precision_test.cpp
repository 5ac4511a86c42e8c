// The instalment no longer depends on the x87 precision control: at 53 bits
// the T = 500 case used to lose the cent that lies just above 1000 in
// extended; the software arithmetic keeps it, on any thread.
#include <gtest/gtest.h>

#include <string>

#include "loan/instalment.h"
#include "x87_precision.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string SensitiveInstalment() { return loan::CalcInstalment(1000, 12, 500, 12); }

TEST(X87Precision, TheInstalmentIsTheSameAtEveryPrecision) {
  const x87::PrecisionRestorer restorer;
  for (const auto precision :
       {x87::Precision::Single, x87::Precision::Double, x87::Precision::Extended}) {
    x87::SetPrecision(precision);
    ASSERT_EQ(x87::CurrentPrecision(), precision);
    EXPECT_EQ(SensitiveInstalment(), "10.01");
  }
}

#ifdef _WIN32

struct ThreadObservations {
  x87::Precision atStart{};
  std::string instalment;
};

DWORD WINAPI ObserveFreshThread(LPVOID parameter) {
  auto& seen = *static_cast<ThreadObservations*>(parameter);
  seen.atStart = x87::CurrentPrecision();
  seen.instalment = SensitiveInstalment();
  return 0;
}

// Such a thread starts at 53 bits, which the hardware arithmetic needed
// setting back; the software arithmetic does not care.
TEST(X87Precision, AThreadFromCreateThreadGetsTheSameInstalment) {
  ThreadObservations seen;
  const HANDLE thread = CreateThread(nullptr, 0, ObserveFreshThread, &seen, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);

  EXPECT_EQ(seen.atStart, x87::Precision::Double);
  EXPECT_EQ(seen.instalment, "10.01");
}

#endif

}  // namespace
