// Compiled into every GoogleTest program of the Windows build: when a
// program's tests are done, every heap of the process is walked with
// HeapValidate, and a damaged one fails the run. A write past the end of a
// block or into a freed block shows up only there: the heap itself notices
// nothing until the damaged block is used again. Under Wine with the heap
// channel's warnings on (the checked test run), the heap also keeps guard
// bytes after each block and a pattern in freed ones, which this walk checks.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

class HeapValidation : public ::testing::Environment {
 public:
  void TearDown() override {
    std::vector<HANDLE> heaps;
    DWORD count = GetProcessHeaps(0, nullptr);
    do {  // again if a heap was made meanwhile
      heaps.resize(count);
      count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    } while (count > heaps.size());
    heaps.resize(count);
    for (HANDLE heap : heaps) {
      EXPECT_TRUE(HeapValidate(heap, 0, nullptr)) << "heap " << heap << " is damaged";
    }
  }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new HeapValidation);

}  // namespace
