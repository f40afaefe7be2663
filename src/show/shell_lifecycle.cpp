#include "show/shell_lifecycle.h"

#include "base/fixed16.h"
#include "config/settings.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/waits.h"
#include "show/burst_preparation.h"
#include "show/records.h"
#include "show/spark_flight.h"

namespace show {

using base::Sat16;
using base::Wrap16;
using config::settings;
using platform::Random;

namespace {

constexpr int kWhite = 15;
constexpr int kGrey = 7;
constexpr int kBlack = 0;

// The first idle slot other than `parent`, in index order, or 0 when every other slot is busy.
int FindIdleSlot(int parent) {
  for (int k = 1; k <= settings.shellCount; ++k) {
    if (k != parent && shells[k].state == ShellIdle && slotFree) return k;
  }
  return 0;
}

// A filled disc in one colour, outline and interior alike.
void Disc(int x, int y, int radius, int color) {
  platform::SetColor(color);
  platform::SetFillStyle(platform::kSolidFill, color);
  platform::FillEllipse(x, y, radius, radius);
}

}  // namespace

void Plot(int x, int y, int color) {
  platform::PutPixel(x, y, color);
}

void StepShow() {
  for (int i = 1; i <= settings.shellCount; ++i)
    StepShell(i);
}

void StepShell(int i) {
  Shell& s = shells[i];
  // Idle clean-up: an ended shell's last pixel keeps being blacked out.
  if (s.state == ShellIdle) {
    Plot(s.prevX, s.prevY, kBlack);
    Plot(s.x, s.y, kBlack);
  }
  // Launch roll.
  if (s.state == ShellIdle && Random(config::LaunchOdds(settings)) == 0) LaunchShell(i);
  if (s.state == ShellFlying) FlyingStep(i);
  if (s.state == ShellExploding) ExplodingStep(i);
}

void LaunchShell(int i) {
  Shell& s = shells[i];
  s.state = ShellFlying;
  s.fuse = settings.fuseTime;
  s.age = Wrap16(Random(30));
  s.dx = Wrap16(Random(5) - 2);
  const int halfSpeed = settings.launchSpeed / 2;
  s.dy = Wrap16(-Random(halfSpeed) - halfSpeed);
  s.x = Wrap16(Random(400) + 120);
  s.dud = Random(config::DudOdds(settings)) == 0;
  s.y = 480;
  s.splitOffset = Wrap16(Random(settings.fuseTime / 5));
  s.prevX = s.x;
  s.prevY = s.y;
  PrepareBurst(i);
}

void FlyingStep(int i) {
  Shell& s = shells[i];
  s.age = Wrap16(s.age + 1);
  PrepareSparkBatch(i);
  // Split check: only at the exact moment, so a shell past it never splits.
  if (s.fuse / 2 + s.splitOffset == s.age) {
    slotFree = true;
    if (Random(5) == 0) {
      if (const int k = FindIdleSlot(i); k != 0) SplitShell(i, k);
    }
  }
  // The flash roll is drawn in every flying step, used or not.
  const int flashRoll = Random(config::FlashOdds(settings));
  if (s.age < s.fuse || s.dud) {
    FlyShell(i);
  } else if (flashRoll == 0) {
    FlashShell(i);
  } else {
    BurstShell(i);
  }
}

void SplitShell(int i, int k) {
  Shell& s = shells[i];
  Shell& c = shells[k];
  slotFree = false;
  s.splitOffset = 0;
  PrepareBurst(k);
  c.state = ShellFlying;
  c.x = s.x;
  c.y = s.y;
  // Both climb one pixel a frame faster and part 6 pixels a frame, about the old course.
  c.dy = Wrap16(s.dy - 1);
  s.dy = Wrap16(s.dy - 1);
  if (Random(2) == 0) {
    c.dx = Wrap16(s.dx + 3);
    s.dx = Wrap16(s.dx - 3);
  } else {
    c.dx = Wrap16(s.dx - 3);
    s.dx = Wrap16(s.dx + 3);
  }
  c.dud = false;
  c.prevX = s.prevX;
  c.prevY = s.prevY;
  c.age = Wrap16(Random(settings.fuseTime / 8) + s.age / 2 - 5);
  c.fuse = settings.fuseTime;
  // c.splitOffset keeps what the slot last held, so a child may split in turn.
}

void FlyShell(int i) {
  Shell& s = shells[i];
  Plot(s.prevX, s.prevY, kBlack);
  if (gravityTick == 0) s.dy = Wrap16(s.dy + 1);
  // The edges: x may reach 640, one column off the screen; the bottom sends a shell back up two
  // pixels a frame slower; there is no top edge.
  if (s.x + s.dx > 640) s.dx = Wrap16(-s.dx);
  if (s.y + s.dy > 478) s.dy = Wrap16(2 - s.dy);
  if (s.x + s.dx < 0) s.dx = Wrap16(-s.dx);
  s.x = Wrap16(s.x + s.dx);
  s.y = Wrap16(s.y + s.dy);
  // Only a dud flies past its fuse, and it turns grey then.
  Plot(s.x, s.y, s.age < settings.fuseTime ? kWhite : kGrey);
  if (s.dud && s.age > settings.fuseTime + settings.sparkLife + 50) {
    s.state = ShellIdle;
    Plot(s.x, s.y, kBlack);
  }
  s.prevX = s.x;
  s.prevY = s.y;
}

void FlashShell(int i) {
  Shell& s = shells[i];
  s.state = ShellIdle;
  Plot(s.prevX, s.prevY, kBlack);
  // A white disc stands on the screen for the delay, then a black one a pixel wider covers it and
  // whatever else lies there.
  Disc(s.x, s.y, 7, kWhite);
  platform::Delay(10);
  Disc(s.x, s.y, 8, kBlack);
  Plot(s.prevX, s.prevY, kBlack);
  Plot(s.x, s.y, kBlack);
}

void BurstShell(int i) {
  Shell& s = shells[i];
  s.state = ShellExploding;
  PrepareRemainingSparks(i);
  const int scale = settings.sparkScale;
  for (int j = 1; j <= s.sparkCount; ++j) {
    Spark& p = s.sparks[j];
    // Every spark starts at the shell and carries the shell's velocity on top of its own.
    p.x = Sat16(s.x * scale);
    p.y = Sat16(s.y * scale);
    p.midX = Sat16(s.prevX * scale);
    p.midY = Sat16(s.prevY * scale);
    p.tailX = p.midX;
    p.tailY = p.midY;
    p.dx = Wrap16(p.dx + s.dx * scale);
    p.dy = Wrap16(p.dy + s.dy * scale);
  }
  Plot(s.prevX, s.prevY, kBlack);
  // A follow-up shell may start from the burst point.
  slotFree = true;
  if (Random(5) == 0) {
    if (const int k = FindIdleSlot(i); k != 0) SpawnFollower(i, k);
  }
}

void SpawnFollower(int i, int k) {
  Shell& s = shells[i];
  Shell& c = shells[k];
  slotFree = false;
  c.state = ShellFlying;
  c.x = s.x;
  c.y = s.y;
  c.dx = Wrap16(Random(5) + s.dx - 2);
  c.dy = Wrap16(Random(5) + s.dy - 2);
  c.dud = false;
  c.prevX = s.prevX;
  c.prevY = s.prevY;
  c.age = Wrap16(Random(settings.fuseTime / 8) + s.age / 2 - 5);
  c.fuse = settings.fuseTime;
  PrepareBurst(k);
}

void ExplodingStep(int i) {
  Shell& s = shells[i];
  s.age = Wrap16(s.age + 1);
  for (int j = 1; j <= s.sparkCount; ++j)
    UpdateSpark(i, j);
  // Every spark has erased itself by now: a spark lives less than sparkLife updates.
  if (s.age > settings.fuseTime + settings.sparkLife + 30) s.state = ShellIdle;
}

}  // namespace show
