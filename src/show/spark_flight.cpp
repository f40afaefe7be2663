#include "show/spark_flight.h"

#include "app/gravity.h"
#include "base/fast_divide.h"
#include "base/fixed16.h"
#include "config/settings.h"
#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/random.h"
#include "show/records.h"

namespace show {

using app::gravityTick;
using base::Sat16;
using base::Wrap16;
using config::settings;
using platform::kBlack;
using platform::kBrightOffset;

namespace {

// The colour of the sparkle pixel for each value of the draw; -1 puts no pixel, and the two
// marked values take the spark's own colour (kOwn) or the one below it (kOwnLess).
constexpr int kNone = -1, kOwn = -2, kOwnLess = -3;
constexpr int kSparkle[9] = {kNone,
                             platform::kDarkGrey,
                             platform::kWhite,
                             platform::kLightGrey,
                             platform::kLightBlue,
                             kOwn,
                             kOwnLess,
                             kNone,
                             kNone};

// Sub-pixel units to pixels, truncating toward zero. Every spark coordinate of every frame is
// divided by sparkScale, so the division is done by multiplication.
class SubPixels {
 public:
  // The divisor for the current sparkScale, made again only when that changes.
  static const SubPixels& Current() {
    static SubPixels current;
    if (current.scale_.divisor() != static_cast<uint32_t>(settings.sparkScale)) {
      current.scale_ = base::FastDivisor(static_cast<uint32_t>(settings.sparkScale));
    }
    return current;
  }
  int ToPixel(int v) const { return scale_.Truncating(v); }

 private:
  base::FastDivisor scale_;
};

}  // namespace

void UpdateSpark(int shell, int spark) {
  Spark& p = shells[shell].sparks[spark];
  const SubPixels& sub = SubPixels::Current();
  p.age = Wrap16(p.age + 1);
  // Last frame's segment in pixels: it ran from the tail to the head.
  const int tailX = sub.ToPixel(p.tailX), tailY = sub.ToPixel(p.tailY);
  const int headX = sub.ToPixel(p.x), headY = sub.ToPixel(p.y);
  // Final erase: the last segment goes, and the spark draws nothing more.
  if (p.age == p.life) {
    platform::SetColor(kBlack);
    platform::Line(tailX, tailY, headX, headY);
  }
  // Dimming: a bright colour turns into its dark shade at half life.
  if (p.age == p.life / 2 && p.color > kBrightOffset) p.color = Wrap16(p.color - kBrightOffset);
  if (p.age >= p.life) return;

  // Erase last frame's segment by drawing it again in colour 0.
  platform::SetColor(kBlack);
  platform::Line(tailX, tailY, headX, headY);
  // The new segment starts where the head was before the move, which after the first update is
  // the head itself (the trail's shift below), so its pixels are known already.
  const int midX = p.midX == p.x ? headX : sub.ToPixel(p.midX);
  const int midY = p.midY == p.y ? headY : sub.ToPixel(p.midY);
  if (gravityTick == 0) p.dy = Wrap16(p.dy + settings.sparkScale);
  p.x = Sat16(p.x + p.dx);
  p.y = Sat16(p.y + p.dy);
  const int newX = sub.ToPixel(p.x), newY = sub.ToPixel(p.y);
  platform::SetColor(p.age <= settings.whiteTime ? platform::kWhite : p.color);
  platform::Line(midX, midY, newX, newY);

  // Sparkle at the head; it goes with the segment at the next erase.
  // Which pixel the draw gives cannot be foreseen, so the choice is made without a branch.
  const int sparkle = kSparkle[platform::Random(9)];
  int color = sparkle == kOwn ? p.color : sparkle;
  color = sparkle == kOwnLess ? p.color - 1 : color;
  platform::PutPixelIf(newX, newY, color, sparkle != kNone);

  // Shift the trail: this frame's segment becomes the one to erase next.
  p.tailX = p.midX;
  p.tailY = p.midY;
  p.midX = p.x;
  p.midY = p.y;
}

}  // namespace show
