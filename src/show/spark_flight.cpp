#include "show/spark_flight.h"

#include <cstdint>

#include "base/fast_divide.h"
#include "base/fixed16.h"
#include "config/settings.h"
#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/random.h"
#include "show/gravity.h"
#include "show/records.h"

namespace show {

using base::Sat16;
using base::Wrap16;
using config::settings;
using platform::kBlack;
using platform::kBrightOffset;

namespace {

// The sparkle pixel for each value of the draw: put or not, and its colour, a fixed one or, for
// draws 5 and 6, the spark's own colour and the one below it. The colour is
// kSparkleBase[draw] + (own colour & kSparkleOwn[draw]), so that no branch waits on the draw,
// which cannot be foreseen.
constexpr bool kSparklePut[9] = {false, true, true, true, true, true, true, false, false};
constexpr int kSparkleBase[9] = {
    0, platform::kDarkGrey, platform::kWhite, platform::kLightGrey, platform::kLightBlue, 0, -1, 0,
    0};
constexpr int kSparkleOwn[9] = {0, 0, 0, 0, 0, -1, -1, 0, 0};

class SubPixels;
void PlaceEverySpark(const SubPixels& sub);

// Sub-pixel units to pixels, truncating toward zero. Every spark coordinate of every frame is
// divided by sparkScale, so the division is done by multiplication.
class SubPixels {
 public:
  // The divisor for the current sparkScale, made again only when that changes; then every
  // spark's pixel ends are set again for the new scale.
  static const SubPixels& Current() {
    if (current_.scale_.divisor() != static_cast<uint32_t>(settings.sparkScale)) {
      current_.scale_ = base::FastDivisor(static_cast<uint32_t>(settings.sparkScale));
      PlaceEverySpark(current_);
    }
    return current_;
  }
  int ToPixel(int v) const { return scale_.Truncating(v); }

 private:
  static SubPixels current_;
  base::FastDivisor scale_;
};

SubPixels SubPixels::current_;

void Place(const Spark& p, SparkPixels& at, const SubPixels& sub) {
  at.tailX = Wrap16(sub.ToPixel(p.tailX));
  at.tailY = Wrap16(sub.ToPixel(p.tailY));
  at.headX = Wrap16(sub.ToPixel(p.x));
  at.headY = Wrap16(sub.ToPixel(p.y));
}

void PlaceEverySpark(const SubPixels& sub) {
  for (int shell = 1; shell <= kSlotCount; ++shell) {
    for (int spark = 1; spark <= kSparkSlots; ++spark)
      Place(shells[shell].sparks[spark], sparkPixels[shell][spark], sub);
  }
}

// What every spark update of a frame shares, read once for the frame.
struct SparkFrame {
  const SubPixels& sub;
  int pull;  // added to dy: sparkScale on a gravity frame, 0 otherwise
  int whiteTime;

  static SparkFrame Now() {
    const SubPixels& sub = SubPixels::Current();
    return {sub, gravityTick == 0 ? static_cast<int>(settings.sparkScale) : 0, settings.whiteTime};
  }
};

inline void Update(Spark& p, SparkPixels& at, const SparkFrame& frame) {
  p.age = Wrap16(p.age + 1);
  // Final erase: the last segment goes, and the spark draws nothing more.
  if (p.age == p.life) {
    platform::SetColor(kBlack);
    platform::Line(at.tailX, at.tailY, at.headX, at.headY);
  }
  // Dimming: a bright colour turns into its dark shade at half life.
  if (p.age == p.life / 2 && p.color > kBrightOffset) p.color = Wrap16(p.color - kBrightOffset);
  if (p.age >= p.life) return;

  // The new segment starts where the head was before the move, which after the first update is
  // the head itself (the trail's shift below), so its pixels are known already.
  const SubPixels& sub = frame.sub;
  const int midX = p.midX == p.x ? at.headX : sub.ToPixel(p.midX);
  const int midY = p.midY == p.y ? at.headY : sub.ToPixel(p.midY);
  p.dy = Wrap16(p.dy + frame.pull);
  p.x = Sat16(p.x + p.dx);
  p.y = Sat16(p.y + p.dy);
  const int newX = sub.ToPixel(p.x), newY = sub.ToPixel(p.y);

  // Erase last frame's segment by drawing it again in colour 0, draw the new one, and put the
  // sparkle at the head; it goes with the segment at the next erase.
  const int sparkle = platform::Random(9);
  platform::SetColor(p.age <= frame.whiteTime ? platform::kWhite : p.color);
  platform::MoveSegment(at.tailX, at.tailY, at.headX, at.headY, midX, midY, newX, newY,
                        kSparkleBase[sparkle] + (p.color & kSparkleOwn[sparkle]),
                        kSparklePut[sparkle]);

  // Shift the trail: this frame's segment becomes the one to erase next.
  p.tailX = p.midX;
  p.tailY = p.midY;
  p.midX = p.x;
  p.midY = p.y;
  at.tailX = Wrap16(midX);
  at.tailY = Wrap16(midY);
  at.headX = Wrap16(newX);
  at.headY = Wrap16(newY);
}

}  // namespace

void UpdateSpark(int shell, int spark) {
  Update(shells[shell].sparks[spark], sparkPixels[shell][spark], SparkFrame::Now());
}

void UpdateSparks(int shell) {
  Shell& s = shells[shell];
  auto& pixels = sparkPixels[shell];
  const SparkFrame frame = SparkFrame::Now();
  const int count = s.sparkCount;
  for (int spark = 1; spark <= count; ++spark)
    Update(s.sparks[spark], pixels[spark], frame);
}

void PlaceSparkPixels(int shell, int spark) {
  Place(shells[shell].sparks[spark], sparkPixels[shell][spark], SubPixels::Current());
}

}  // namespace show
