// The graphics screen: 640 x 480 palette indices in memory, one byte a pixel.
//
// Every drawing operation writes straight into this array; a window backend only shows it. So that
// a backend converts only what changed, the screen keeps a dirty span for each band of eight rows
// (ForEachDirtySpan).
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kBandRows = 8;
inline constexpr int kBandCount = kScreenHeight / kBandRows;

struct Screen {
  alignas(64) uint8_t pixels[kScreenHeight][kScreenWidth];
  // Columns changed in each band since the last ClearDirty; minX > maxX when the band is clean.
  int16_t dirtyMinX[kBandCount];
  int16_t dirtyMaxX[kBandCount];
  int16_t dirtyMinBand;  // first and last band that may be dirty
  int16_t dirtyMaxBand;

  // Marks the on-screen rectangle x0..x1, y0..y1 (inclusive, already clipped) as changed.
  void MarkDirty(int x0, int y0, int x1, int y1) {
    // Coordinates are on the screen, so the bands come from an unsigned shift.
    const int b0 = static_cast<int>(static_cast<unsigned>(y0) / kBandRows);
    const int b1 = static_cast<int>(static_cast<unsigned>(y1) / kBandRows);
    const int16_t left = static_cast<int16_t>(x0), right = static_cast<int16_t>(x1);
    // The first, second and last band without a loop (most lines lie in one or two bands, and then
    // the later updates repeat the earlier ones), then any bands between them. Which way each
    // comparison goes cannot be foreseen, so the updates are made without a branch.
    Widen(b0, left, right);
    Widen(b0 + static_cast<int>(b1 > b0), left, right);
    Widen(b1, left, right);
    for (int b = b0 + 2; b < b1; ++b)
      Widen(b, left, right);
    dirtyMinBand = Lower(dirtyMinBand, static_cast<int16_t>(b0));
    dirtyMaxBand = Higher(dirtyMaxBand, static_cast<int16_t>(b1));
  }
  void MarkAllDirty() { MarkDirty(0, 0, kScreenWidth - 1, kScreenHeight - 1); }
  void ClearDirty();
  bool AnyDirty() const { return dirtyMinBand <= dirtyMaxBand; }
  // Every pixel colour 0, all of it marked as changed.
  void Clear();

  // The smaller and the larger of two values, chosen without a branch.
  static int16_t Lower(int16_t a, int16_t b) { return b < a ? b : a; }
  static int16_t Higher(int16_t a, int16_t b) { return b > a ? b : a; }
  // Band b's span widened to take in columns left..right.
  void Widen(int b, int16_t left, int16_t right) {
    dirtyMinX[b] = Lower(dirtyMinX[b], left);
    dirtyMaxX[b] = Higher(dirtyMaxX[b], right);
  }
};

// Calls visit(band, x0, x1) for each dirty band of `screen`, top to bottom: columns x0..x1 of its
// rows band * kBandRows to band * kBandRows + kBandRows - 1 have changed since the last
// ClearDirty. Every backend and output that takes only what changed goes through here.
template <typename Visit>
void ForEachDirtySpan(const Screen& screen, Visit&& visit) {
  for (int band = screen.dirtyMinBand; band <= screen.dirtyMaxBand; ++band) {
    const int x0 = screen.dirtyMinX[band], x1 = screen.dirtyMaxX[band];
    if (x0 <= x1) visit(band, x0, x1);
  }
}

}  // namespace platform
