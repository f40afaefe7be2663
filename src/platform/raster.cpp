#include "platform/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kMaxX = kScreenWidth - 1;
constexpr int kMaxY = kScreenHeight - 1;

bool OnScreen(int x, int y) {
  return x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY;
}

bool Fits16(int v) {
  return v >= INT16_MIN && v <= INT16_MAX;
}

// The walk of a line from (x1, y1) to (x2, y2), in 32-bit arithmetic:
//
//   dx = |x2 - x1|,  sx = x1 < x2 ? 1 : -1
//   dy = -|y2 - y1|, sy = y1 < y2 ? 1 : -1
//   err = dx + dy;  (x, y) = (x1, y1)
//   loop: visit (x, y); if (x, y) == (x2, y2) stop
//         e2 = 2 * err
//         if e2 >= dy: err += dy; x += sx
//         if e2 <= dx: err += dx; y += sy
//
// Every step moves one pixel along the longer axis (x when dx >= -dy), so the walk visits
// max(dx, -dy) + 1 pixels.
class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2)
      : x1_(x1),
        y1_(y1),
        x2_(x2),
        y2_(y2),
        dx_(std::abs(x2 - x1)),
        sx_(x1 < x2 ? 1 : -1),
        dy_(-std::abs(y2 - y1)),
        sy_(y1 < y2 ? 1 : -1),
        err_(dx_ + dy_),
        x_(x1),
        y_(y1) {}

  int x() const { return x_; }
  int y() const { return y_; }
  bool AtEnd() const { return x_ == x2_ && y_ == y2_; }
  // How many pixels the whole walk visits.
  int Pixels() const { return std::max(dx_, -dy_) + 1; }

  void Step() {
    const int e2 = 2 * err_;
    // Which way a step goes cannot be foreseen, so it is taken as sums rather than as branches.
    const bool stepX = e2 >= dy_, stepY = e2 <= dx_;
    err_ += (stepX ? dy_ : 0) + (stepY ? dx_ : 0);
    x_ += stepX ? sx_ : 0;
    y_ += stepY ? sy_ : 0;
  }

  // Moves the walk on to the first of its pixels that can lie on the screen, without visiting the
  // pixels before it: the first step at which neither coordinate is still short of the screen.
  void SkipToTheScreen() {
    const bool xMajor = dx_ >= -dy_;
    const int64_t major = xMajor ? dx_ : -dy_, minor = xMajor ? -dy_ : dx_;
    const int64_t majorShort = xMajor ? StepsShort(x1_, sx_, kMaxX) : StepsShort(y1_, sy_, kMaxY);
    const int64_t minorShort = xMajor ? StepsShort(y1_, sy_, kMaxY) : StepsShort(x1_, sx_, kMaxX);
    // After k steps the walk has made round(k * minor / major) steps along the shorter axis,
    // halves rounded up: (2 * minor * k + major) / (2 * major). It first reaches m of them at
    // k = ceil((2m - 1) * major / (2 * minor)).
    int64_t k = majorShort;
    if (minorShort > 0) k = std::max(k, CeilDivide((2 * minorShort - 1) * major, 2 * minor));
    const int64_t minorSteps = (2 * minor * k + major) / (2 * major);
    const int64_t xSteps = xMajor ? k : minorSteps, ySteps = xMajor ? minorSteps : k;
    x_ = static_cast<int>(x1_ + sx_ * xSteps);
    y_ = static_cast<int>(y1_ + sy_ * ySteps);
    // The error term depends on the pixel alone: each x step adds dy to it and each y step dx.
    err_ = static_cast<int>(dx_ * (1 + ySteps) + dy_ * (1 + xSteps));
  }

 private:
  // How many steps one way from `from` are still short of 0..max: 0 when it is within.
  static int64_t StepsShort(int from, int step, int max) {
    if (step > 0) return from < 0 ? -static_cast<int64_t>(from) : 0;
    return from > max ? from - max : 0;
  }
  static int64_t CeilDivide(int64_t a, int64_t b) { return (a + b - 1) / b; }

  int x1_, y1_, x2_, y2_;
  int dx_, sx_, dy_, sy_;
  int err_, x_, y_;
};

}  // namespace

void RasterLine(Screen& screen, int x1, int y1, int x2, int y2, uint8_t color) {
  LineWalk walk(x1, y1, x2, y2);
  if (OnScreen(x1, y1) && OnScreen(x2, y2)) {
    // The whole walk lies within the box of its ends, on the screen.
    for (int n = walk.Pixels(); n > 0; --n) {
      screen.pixels[walk.y()][walk.x()] = color;
      walk.Step();
    }
    screen.MarkDirty(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    return;
  }
  // A line whose bounding box misses the screen sets nothing, nor does one too long for 16 bits.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) > kMaxX || std::max(y1, y2) < 0 ||
      std::min(y1, y2) > kMaxY)
    return;
  if (!Fits16(x2 - x1) || !Fits16(y2 - y1)) return;
  if (!OnScreen(x1, y1)) walk.SkipToTheScreen();
  // The walk's pixels on the screen follow one another from here: it sets them until it leaves
  // the screen or ends. A line that passes the screen by is not on it here already.
  const int firstX = walk.x(), firstY = walk.y();
  int lastX = firstX, lastY = firstY;
  while (OnScreen(walk.x(), walk.y())) {
    screen.pixels[walk.y()][walk.x()] = color;
    lastX = walk.x();
    lastY = walk.y();
    if (walk.AtEnd()) break;
    walk.Step();
  }
  if (!OnScreen(firstX, firstY)) return;
  screen.MarkDirty(std::min(firstX, lastX), std::min(firstY, lastY), std::max(firstX, lastX),
                   std::max(firstY, lastY));
}

namespace {

// The ellipse's set, and the pixels of it that have a 4-neighbour outside it. The set lies in
// the box of the radii, which bounds it when a radius is 0.
struct Ellipse {
  int64_t cx, cy, rx, ry;

  bool Contains(int64_t x, int64_t y) const {
    const int64_t dx = x - cx, dy = y - cy;
    return std::abs(dx) <= rx && std::abs(dy) <= ry &&
           dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
  }
  bool OnOutline(int64_t x, int64_t y) const {
    return !Contains(x - 1, y) || !Contains(x + 1, y) || !Contains(x, y - 1) || !Contains(x, y + 1);
  }
};

}  // namespace

void RasterFilledEllipse(Screen& screen, int cx, int cy, int rx, int ry, uint8_t fillColor,
                         uint8_t outlineColor) {
  const int64_t rX = std::abs(rx), rY = std::abs(ry);
  const Ellipse ellipse{cx, cy, rX, rY};
  // Only the part of the box on the screen is painted.
  const int x0 = static_cast<int>(std::max<int64_t>(cx - rX, 0));
  const int x1 = static_cast<int>(std::min<int64_t>(cx + rX, kMaxX));
  const int y0 = static_cast<int>(std::max<int64_t>(cy - rY, 0));
  const int y1 = static_cast<int>(std::min<int64_t>(cy + rY, kMaxY));
  if (x0 > x1 || y0 > y1) return;
  // The interior first, then the outline over it.
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (ellipse.Contains(x, y)) screen.pixels[y][x] = fillColor;
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (ellipse.Contains(x, y) && ellipse.OnOutline(x, y)) screen.pixels[y][x] = outlineColor;
    }
  }
  screen.MarkDirty(x0, y0, x1, y1);
}

}  // namespace platform
