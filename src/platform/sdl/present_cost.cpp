#include "platform/sdl/present_cost.h"

#include <algorithm>

#include "platform/screen.h"

namespace platform {

namespace {
// A measurement disturbed beyond sense (a busy machine) leaves the rectangle's cost in this range.
constexpr int64_t kLeastRectPixels = 16;
constexpr int64_t kMostRectPixels = 65536;
}  // namespace

void PresentCost::Calibrate(const Timings& t) {
  constexpr double kSmall = Timings::kSmallSide * Timings::kSmallSide;
  constexpr double kLarge = Timings::kLargeSide * Timings::kLargeSide;
  const double perPixel = (t.large - t.small) / (Timings::kRects * (kLarge - kSmall));
  const double perRect = (t.small - t.one) / (Timings::kRects - 1) - perPixel * kSmall;
  const double converting =
      t.convertedPixels > 0 ? t.converted / static_cast<double>(t.convertedPixels) : 0;
  if (!(perPixel > 0) || !(converting >= 0)) return;
  // Rectangles that cost nothing measurable beside their pixels (all of them in one request) are
  // merged only where that wastes little.
  if (!(perRect > 0)) {
    rectPixels = kLeastRectPixels;
    return;
  }
  rectPixels = std::clamp(static_cast<int64_t>(perRect / (perPixel + converting)), kLeastRectPixels,
                          kMostRectPixels);
}

int PresentCost::MergeWaste(int scale) const {
  return static_cast<int>(rectPixels / (static_cast<int64_t>(scale) * scale));
}

bool PresentCost::SendWhole(int rects, int64_t areaPixels, int scale, int64_t windowPixels) const {
  const int64_t s2 = static_cast<int64_t>(scale) * scale;
  return rectPixels + windowPixels < rects * rectPixels + areaPixels * s2;
}

bool PresentCost::MostlyDirty(int64_t dirtyPixels) {
  return 2 * dirtyPixels >= static_cast<int64_t>(kScreenWidth) * kScreenHeight;
}

}  // namespace platform
