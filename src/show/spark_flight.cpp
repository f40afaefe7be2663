#include "show/spark_flight.h"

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

// What the sparkle puts at the head for each value of Random(9): nothing, a colour of its own,
// or the spark's own colour with an offset (draw 6 gives the colour below the spark's, black for
// a spark of colour 1).
struct Sparkle {
  enum Kind { kNone, kFixed, kSparkColor } kind;
  int color;  // kFixed: the colour; kSparkColor: the offset from the spark's colour
};

constexpr Sparkle kSparkles[9] = {
    {Sparkle::kNone, 0},                      // 0
    {Sparkle::kFixed, platform::kDarkGrey},   // 1
    {Sparkle::kFixed, platform::kWhite},      // 2
    {Sparkle::kFixed, platform::kLightGrey},  // 3
    {Sparkle::kFixed, platform::kLightBlue},  // 4
    {Sparkle::kSparkColor, 0},                // 5
    {Sparkle::kSparkColor, -1},               // 6
    {Sparkle::kNone, 0},                      // 7
    {Sparkle::kNone, 0},                      // 8
};

struct Pixel {
  int x, y;
};

// A sub-pixel point's pixel: each coordinate divided by sparkScale, truncating toward zero.
Pixel ToPixel(int x, int y) {
  return {x / settings.sparkScale, y / settings.sparkScale};
}

// The segment between two pixels, in the drawing colour.
void Segment(Pixel from, Pixel to) {
  platform::Line(from.x, from.y, to.x, to.y);
}

}  // namespace

void UpdateSpark(int shell, int spark) {
  Spark& p = shells[shell].sparks[spark];
  // 1. Age.
  p.age = Wrap16(p.age + 1);
  // 2. Final erase: the last segment goes, and the spark draws nothing more.
  if (p.age == p.life) {
    platform::SetColor(kBlack);
    Segment(ToPixel(p.tailX, p.tailY), ToPixel(p.x, p.y));
  }
  // 3. Dimming: a bright colour turns into its dark shade at half life.
  if (p.age == p.life / 2 && p.color > kBrightOffset) p.color = Wrap16(p.color - kBrightOffset);
  // 4. Stop once the life is over.
  if (p.age >= p.life) return;
  // 5. Erase last frame's segment by drawing it again in colour 0.
  platform::SetColor(kBlack);
  Segment(ToPixel(p.tailX, p.tailY), ToPixel(p.x, p.y));
  // 6. Gravity.
  if (gravityTick == 0) p.dy = Wrap16(p.dy + settings.sparkScale);
  // 7. Move.
  p.x = Sat16(p.x + p.dx);
  p.y = Sat16(p.y + p.dy);
  // 8. Colour: white while young.
  platform::SetColor(p.age <= settings.whiteTime ? platform::kWhite : p.color);
  // 9. Draw the segment from the head before the move to the head now.
  const Pixel head = ToPixel(p.x, p.y);
  Segment(ToPixel(p.midX, p.midY), head);
  // 10. Sparkle at the head; it goes with the segment at the next erase.
  const Sparkle& sparkle = kSparkles[platform::Random(9)];
  if (sparkle.kind == Sparkle::kFixed) platform::PutPixel(head.x, head.y, sparkle.color);
  if (sparkle.kind == Sparkle::kSparkColor)
    platform::PutPixel(head.x, head.y, p.color + sparkle.color);
  // 11. Shift the trail: this frame's segment is the one to erase next.
  p.tailX = p.midX;
  p.tailY = p.midY;
  p.midX = p.x;
  p.midY = p.y;
}

}  // namespace show
