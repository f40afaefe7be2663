// The state of the show: 20 shell slots, each with the sparks of its own burst, and the globals
// that the steps share.
//
// Everything is statically sized and lives for the whole run; nothing is allocated while the show
// runs. Fields are 16-bit as the show's arithmetic is: stores go through Wrap16, and spark
// positions through Sat16, so that a spark far off the screen stays off it.
#pragma once

#include <cstdint>

namespace show {

// An array indexed from 1, as the show counts its slots and sparks.
template <typename T, int N>
struct OneBased {
  T items[N];
  T& operator[](int i) { return items[i - 1]; }
  const T& operator[](int i) const { return items[i - 1]; }
  static constexpr int size() { return N; }
};

enum ShellState : int16_t { ShellIdle = 0, ShellFlying = 1, ShellExploding = 2 };

// One spark of a burst. Positions and velocities in sub-pixel units, sparkScale to the pixel.
struct Spark {
  int16_t tailX, tailY;  // start of the segment drawn last frame; erased first
  int16_t midX, midY;    // the head before this frame's move; between frames the head itself
  int16_t x, y;          // the head
  int16_t dx, dy;        // velocity per frame, dy positive downward
  int16_t age;           // updates since the burst
  int16_t life;          // the age at which the spark erases its last segment
  int16_t color;         // 1..15; dimmed by 8 once at half life if bright
};

inline constexpr int kSlotCount = 20;
// The shell record keeps room for 106 sparks, as it always has; a burst uses 1..sparkCount of
// them, at most maxSparks (100), and the rest are never read or written.
inline constexpr int kSparkSlots = 106;

// One shell slot. Positions in whole pixels, velocities in pixels a frame, y growing downward.
struct Shell {
  int16_t prevX, prevY;  // the pixel last plotted; erased first in the next flying step
  int16_t state;         // a ShellState
  int16_t x, y;
  int16_t dx, dy;
  int16_t age;
  int16_t fuse;         // fuseTime; the shell is due once age >= fuse
  int16_t sparkCount;   // 1..maxSparks
  int16_t splitOffset;  // may split when fuse / 2 + splitOffset = age
  OneBased<Spark, kSparkSlots> sparks;
  int16_t preparedUpTo;  // sparks 1..min(preparedUpTo, sparkCount) are prepared
  bool dud;              // never bursts: turns grey, falls and vanishes
  bool multiColor;       // sparks take any colour 1..15 instead of colorPair's
};

// Slots 1..shellCount take part; the others are never touched.
extern OneBased<Shell, kSlotCount> shells;
// One colour pair for the whole show: each burst's preparation replaces it, and a spark takes the
// pair that stands when it is prepared.
extern OneBased<int16_t, 2> colorPair;

// Every slot idle and zero, as at program start.
void ResetShow();

}  // namespace show
