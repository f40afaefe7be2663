#include "show/burst_preparation.h"

#include <algorithm>
#include <cstdint>

#include "base/fixed16.h"
#include "config/settings.h"
#include "platform/palette.h"
#include "platform/random.h"
#include "show/records.h"
#include "show/spark_velocity.h"

namespace show {

using base::Wrap16;
using config::settings;
using platform::Random;

namespace {
// The seven bright colours are kFirstBright..15, each the bright shade of the colour 8 below it.
constexpr int kFirstBright = platform::kBrightOffset + 1;
}  // namespace

void PrepareBurst(int shell) {
  Shell& s = shells[shell];
  // Spark count: one burst in five has 1..maxSparks, the others 20..maxSparks - 1.
  if (Random(5) == 0) {
    s.sparkCount = Wrap16(Random(settings.maxSparks) + 1);
  } else {
    s.sparkCount = Wrap16(Random(settings.maxSparks - 20) + 20);
  }
  // Colour pair: one in three is a bright colour and its dark shade, the others two bright ones.
  if (Random(3) == 0) {
    colorPair[1] = Wrap16(Random(7) + kFirstBright);
    colorPair[2] = Wrap16(colorPair[1] - platform::kBrightOffset);
  } else {
    colorPair[1] = Wrap16(Random(7) + kFirstBright);
    colorPair[2] = Wrap16(Random(7) + kFirstBright);
  }
  s.preparedUpTo = 0;
  // The draw is made even when the odds say never (101).
  const int16_t multiOdds = config::odds.multiColorOdds;
  s.multiColor = Random(multiOdds) == 0 && multiOdds <= 100;
}

void PrepareSpark(int shell, int spark) {
  Shell& s = shells[shell];
  Spark& p = s.sparks[spark];
  const int half = settings.sparkLife / 2;
  p.life = Wrap16(Random(half) + half);
  p.age = 0;
  if (s.multiColor) {
    p.color = Wrap16(Random(15) + 1);
  } else {
    p.color = colorPair[Random(2) + 1];
  }
  const int theta = Random(360);
  const int32_t speed = (Random(100 * settings.burstPower * settings.sparkScale) + 1) * 10;
  // theta 0 points straight down, 90 to the right: dx takes the sine, dy the cosine.
  const Velocity velocity = SparkVelocity(theta, speed);
  p.dx = Wrap16(velocity.dx);
  p.dy = Wrap16(velocity.dy);
}

void PrepareSparkBatch(int shell) {
  Shell& s = shells[shell];
  if (s.preparedUpTo < s.sparkCount) {
    const int last = std::min(s.preparedUpTo + 4, static_cast<int>(s.sparkCount));
    for (int spark = s.preparedUpTo + 1; spark <= last; ++spark)
      PrepareSpark(shell, spark);
  }
  // The cursor moves on in every flying step, also past sparkCount.
  s.preparedUpTo = Wrap16(s.preparedUpTo + 4);
}

void PrepareRemainingSparks(int shell) {
  Shell& s = shells[shell];
  for (int spark = s.preparedUpTo + 1; spark <= s.sparkCount; ++spark)
    PrepareSpark(shell, spark);
}

}  // namespace show
