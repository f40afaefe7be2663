// The screen's dirty bands, as the backends and the recorder walk them (ForEachDirtySpan).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace {

TEST(DirtySpans, VisitsEachDirtyBandTopToBottomWithItsColumns) {
  auto screen = std::make_unique<platform::Screen>();
  screen->ClearDirty();
  std::vector<std::array<int, 3>> spans;
  const auto collect = [&](int band, int x0, int x1) { spans.push_back({band, x0, x1}); };
  platform::ForEachDirtySpan(*screen, collect);
  EXPECT_TRUE(spans.empty());

  screen->MarkDirty(600, 477, 639, 479);  // the last band
  screen->MarkDirty(5, 7, 9, 8);          // rows 7 and 8: bands 0 and 1
  screen->MarkDirty(300, 30, 310, 30);    // band 3, beside clean bands 2 and 4..58
  screen->MarkDirty(2, 31, 2, 31);        // band 3 again, widened to the left
  platform::ForEachDirtySpan(*screen, collect);
  const std::vector<std::array<int, 3>> expected = {
      {0, 5, 9}, {1, 5, 9}, {3, 2, 310}, {platform::kBandCount - 1, 600, 639}};
  EXPECT_EQ(spans, expected);
}

}  // namespace
