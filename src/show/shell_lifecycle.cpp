#include "show/shell_lifecycle.h"

#include "base/fixed16.h"
#include "config/settings.h"
#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/random.h"
#include "platform/waits.h"
#include "show/burst_preparation.h"
#include "show/gravity.h"
#include "show/records.h"
#include "show/spark_flight.h"

namespace show {

using base::Sat16;
using base::Wrap16;
using config::odds;
using config::settings;
using platform::kBlack;
using platform::kLightGrey;
using platform::kWhite;
using platform::Random;

namespace {

// Shells start one row below the screen. The right edge turns a shell only past the column just
// off the screen, the bottom edge two rows above the launch row; there is no top edge.
constexpr int kLaunchRow = platform::kScreenHeight;
constexpr int kRightEdge = platform::kScreenWidth;
constexpr int kBottomEdge = platform::kScreenHeight - 2;

constexpr int kFlashRadius = 7;
constexpr int kFlashEraseRadius = kFlashRadius + 1;  // a pixel wider: it takes the white disc away
constexpr int kFlashDelayMs = 10;

// The first idle slot other than `parent`, in index order, or 0 when every other slot is busy.
// A search takes at most one slot, the first it finds.
int FindIdleSlot(int parent) {
  for (int k = 1; k <= settings.shellCount; ++k) {
    if (k != parent && shells[k].state == ShellIdle) return k;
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
  for (int shell = 1; shell <= settings.shellCount; ++shell)
    StepShell(shell);
}

void StepShell(int shell) {
  Shell& s = shells[shell];
  // Idle clean-up: an ended shell's last pixel keeps being blacked out.
  if (s.state == ShellIdle) {
    Plot(s.prevX, s.prevY, kBlack);
    Plot(s.x, s.y, kBlack);
  }
  // Launch roll.
  if (s.state == ShellIdle && Random(odds.launchOdds) == 0) LaunchShell(shell);
  if (s.state == ShellFlying) StepFlying(shell);
  if (s.state == ShellExploding) StepExploding(shell);
}

void LaunchShell(int shell) {
  Shell& s = shells[shell];
  s.state = ShellFlying;
  s.fuse = settings.fuseTime;
  s.age = Wrap16(Random(30));
  s.dx = Wrap16(Random(5) - 2);
  const int halfSpeed = settings.launchSpeed / 2;
  s.dy = Wrap16(-Random(halfSpeed) - halfSpeed);
  s.x = Wrap16(Random(400) + 120);
  s.dud = Random(odds.dudOdds) == 0;
  s.y = kLaunchRow;
  s.splitOffset = Wrap16(Random(settings.fuseTime / 5));
  s.prevX = s.x;
  s.prevY = s.y;
  PrepareBurst(shell);
}

void StepFlying(int shell) {
  Shell& s = shells[shell];
  s.age = Wrap16(s.age + 1);
  PrepareSparkBatch(shell);
  // Split check: only at the exact moment, so a shell past it never splits.
  if (s.fuse / 2 + s.splitOffset == s.age && Random(5) == 0) {
    if (const int child = FindIdleSlot(shell); child != 0) SplitShell(shell, child);
  }
  // The flash roll is drawn in every flying step, used or not.
  const int flashRoll = Random(odds.flashOdds);
  if (s.age < s.fuse || s.dud) {
    FlyShell(shell);
  } else if (flashRoll == 0) {
    FlashShell(shell);
  } else {
    BurstShell(shell);
  }
}

void SplitShell(int shell, int child) {
  Shell& s = shells[shell];
  Shell& c = shells[child];
  s.splitOffset = 0;
  PrepareBurst(child);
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
  StartChild(shell, child);
}

void StartChild(int shell, int child) {
  const Shell& s = shells[shell];
  Shell& c = shells[child];
  c.state = ShellFlying;
  c.x = s.x;
  c.y = s.y;
  c.dud = false;
  c.prevX = s.prevX;
  c.prevY = s.prevY;
  // Younger than the parent, so it reaches its fuse later.
  c.age = Wrap16(Random(settings.fuseTime / 8) + s.age / 2 - 5);
  c.fuse = settings.fuseTime;
  // c.splitOffset keeps what the slot last held, so a child may split in turn.
}

void FlyShell(int shell) {
  Shell& s = shells[shell];
  Plot(s.prevX, s.prevY, kBlack);
  if (gravityTick == 0) s.dy = Wrap16(s.dy + 1);
  // The bottom sends a shell back up two pixels a frame slower.
  if (s.x + s.dx > kRightEdge) s.dx = Wrap16(-s.dx);
  if (s.y + s.dy > kBottomEdge) s.dy = Wrap16(2 - s.dy);
  if (s.x + s.dx < 0) s.dx = Wrap16(-s.dx);
  s.x = Wrap16(s.x + s.dx);
  s.y = Wrap16(s.y + s.dy);
  // Only a dud flies past its fuse, and it turns grey then.
  Plot(s.x, s.y, s.age < settings.fuseTime ? kWhite : kLightGrey);
  if (s.dud && s.age > settings.fuseTime + settings.sparkLife + 50) {
    s.state = ShellIdle;
    Plot(s.x, s.y, kBlack);
  }
  s.prevX = s.x;
  s.prevY = s.y;
}

void FlashShell(int shell) {
  Shell& s = shells[shell];
  s.state = ShellIdle;
  Plot(s.prevX, s.prevY, kBlack);
  // A white disc stands on the screen for the delay, then a black one a pixel wider covers it and
  // whatever else lies there.
  Disc(s.x, s.y, kFlashRadius, kWhite);
  platform::Delay(kFlashDelayMs);
  Disc(s.x, s.y, kFlashEraseRadius, kBlack);
  Plot(s.prevX, s.prevY, kBlack);
  Plot(s.x, s.y, kBlack);
}

void BurstShell(int shell) {
  Shell& s = shells[shell];
  s.state = ShellExploding;
  PrepareRemainingSparks(shell);
  const int scale = settings.sparkScale;
  for (int spark = 1; spark <= s.sparkCount; ++spark) {
    Spark& p = s.sparks[spark];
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
  if (Random(5) == 0) {
    if (const int child = FindIdleSlot(shell); child != 0) SpawnFollower(shell, child);
  }
}

void SpawnFollower(int shell, int child) {
  const Shell& s = shells[shell];
  Shell& c = shells[child];
  c.dx = Wrap16(Random(5) + s.dx - 2);
  c.dy = Wrap16(Random(5) + s.dy - 2);
  StartChild(shell, child);
  PrepareBurst(child);
}

void StepExploding(int shell) {
  Shell& s = shells[shell];
  s.age = Wrap16(s.age + 1);
  for (int spark = 1; spark <= s.sparkCount; ++spark)
    UpdateSpark(shell, spark);
  // Every spark has erased itself by now: a spark lives less than sparkLife updates.
  if (s.age > settings.fuseTime + settings.sparkLife + 30) s.state = ShellIdle;
}

}  // namespace show
