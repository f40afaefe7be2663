// The show allocates nothing while it runs, and survives long runs at extreme settings.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "show/records.h"
#include "support/show_runner.h"

namespace {
std::atomic<long> allocations{0};
}

// Every allocation of the test program passes through here and is counted. The replacement pair
// allocates with malloc and frees with free, which the compiler cannot see as a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace {

// Every slot, spark count, spark life and speed at its largest; flashes, splits and follow-ups.
const std::vector<int> kFullLoad = {20, 100, 100, 100, 20, 30, 10, 10, 1, 20, 100, 0, 5, 50};

TEST(NoAllocation, TenThousandFramesAtFullLoad) {
  test_support::HeadlessShow show(kFullLoad, 99);
  for (int frame = 0; frame < 200; ++frame)
    show.Frame();  // fill up
  const long before = allocations.load();
  for (int frame = 0; frame < 10000; ++frame)
    show.Frame();
  EXPECT_EQ(allocations.load() - before, 0);
}

// Settings at the ends of their ranges, each run long enough for split chains and follow-up
// shells to climb far off the screen and sparks to fall far below it.
TEST(Soak, HundredThousandFramesAtExtremeSettings) {
  const std::vector<std::vector<int>> extremes = {
      kFullLoad,
      {20, 100, 100, 100, 20, 30, 10, 2, 1, 1, 100, 0, 50, 100},  // weak gravity, long flights
      {20, 20, 20, 25, 1, 2, 1, 10, 1, 100, 100, 0, 0, 0},        // the lowest values
  };
  const int framesEach[] = {40000, 40000, 20000};
  for (size_t c = 0; c < extremes.size(); ++c) {
    test_support::HeadlessShow show(extremes[c], 1234 + c);
    for (int frame = 0; frame < framesEach[c]; ++frame) {
      show.Frame();
      for (int i = 1; i <= show::kSlotCount; ++i) {
        const show::Shell& s = show::shells[i];
        ASSERT_TRUE(s.state == show::ShellIdle || s.state == show::ShellFlying ||
                    s.state == show::ShellExploding);
        if (s.state != show::ShellIdle) {
          ASSERT_GE(s.sparkCount, 1);
          ASSERT_LE(s.sparkCount, extremes[c][3]);
        }
      }
    }
  }
}

}  // namespace
