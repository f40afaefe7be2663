#include "platform/sdl/changed_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The 16-byte compare where the compiler's target has SSE2, the 32-byte one on x86-64 in a
// function of its own target; a build asked to be portable (the tests of the portable path)
// compares byte by byte.
#if defined(__SSE2__) && !defined(PELMORIX_PORTABLE)
#include <emmintrin.h>
#define PELMORIX_SSE2_COMPARE 1
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(PELMORIX_PORTABLE)
#include <immintrin.h>
#define PELMORIX_WIDE_COMPARE 1
#endif

namespace platform {

namespace {

// Columns are compared sixteen at a time, and a band's changed columns are kept as bits.
constexpr int kChunk = 16;
constexpr int kWords = kScreenWidth / 64;
using Bits = uint64_t[kWords];

// Runs of changed columns in a band are a column apart at least.
constexpr int kMaxRuns = kScreenWidth / 2;

// Bit i is set where now[i] and was[i] differ, for i in 0..15; was is then brought up to now.
// Both are 16-byte aligned: rows of the screen and the copy are, and chunks start at multiples of
// sixteen.
inline uint32_t CompareAndCopy(const uint8_t* now, uint8_t* was) {
#if defined(PELMORIX_SSE2_COMPARE)
  const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(now));
  const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(was));
  _mm_store_si128(reinterpret_cast<__m128i*>(was), a);
  return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFFu;
#else
  uint32_t bits = 0;
  for (int i = 0; i < kChunk; ++i) {
    bits |= static_cast<uint32_t>(now[i] != was[i]) << i;
    was[i] = now[i];
  }
  return bits;
#endif
}

// A band's changed columns, in each row and in any row, in words w0..w1 (the span's chunks).
// The columns where a run of changed columns starts and where one ends are kept too.
struct BandBits {
  Bits rows[kBandRows];
  Bits any, starts, ends;
  int w0, w1;
};

// Compares chunks c0..c1 of a band's rows (`now` and `was` point at its first row) with what is
// shown, bringing it up to date there, and stores each row's words of bits. Each chunk's bits go
// into its word, which is stored after every chunk and started afresh after the word's last: no
// branch on where the span starts or ends.
void CompareRows(const uint8_t* now, uint8_t* was, int c0, int c1, Bits* rows) {
  for (int r = 0; r < kBandRows; ++r, now += kScreenWidth, was += kScreenWidth) {
    uint64_t word = 0;
    for (int c = c0; c <= c1; ++c) {
      word |= static_cast<uint64_t>(CompareAndCopy(now + c * kChunk, was + c * kChunk))
              << ((c & 3) * kChunk);
      rows[r][c >> 2] = word;
      word = (c & 3) == 3 ? 0 : word;
    }
  }
}

#if defined(PELMORIX_WIDE_COMPARE)
// The same, two chunks at a time where the processor compares 32 bytes at once; twice as fast.
// Pairs start at even chunks, which are 32-byte aligned.
__attribute__((target("avx2"))) void CompareRowsWide(const uint8_t* now, uint8_t* was, int c0,
                                                     int c1, Bits* rows) {
  for (int r = 0; r < kBandRows; ++r, now += kScreenWidth, was += kScreenWidth) {
    uint64_t word = 0;
    int c = c0;
    if (c & 1) {
      word = static_cast<uint64_t>(CompareAndCopy(now + c * kChunk, was + c * kChunk))
             << ((c & 3) * kChunk);
      rows[r][c >> 2] = word;
      word = (c & 3) == 3 ? 0 : word;
      ++c;
    }
    for (; c < c1; c += 2) {
      const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(now + c * kChunk));
      const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(was + c * kChunk));
      _mm256_store_si256(reinterpret_cast<__m256i*>(was + c * kChunk), a);
      const auto equal = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)));
      word |= static_cast<uint64_t>(~equal) << ((c & 3) * kChunk);
      rows[r][c >> 2] = word;
      word = (c & 3) == 2 ? 0 : word;
    }
    if (c == c1)
      rows[r][c >> 2] =
          word | static_cast<uint64_t>(CompareAndCopy(now + c * kChunk, was + c * kChunk))
                     << ((c & 3) * kChunk);
  }
}
#endif

// Compares chunks c0..c1 of band b's rows with what is shown, bringing it up to date there.
// Returns whether any column changed.
bool CompareBand(const Screen& screen, ShownScreen& shown, int b, int c0, int c1, BandBits& bits) {
#if defined(PELMORIX_WIDE_COMPARE)
  static const bool wide = __builtin_cpu_supports("avx2");
  const auto compare = wide ? CompareRowsWide : CompareRows;
#else
  const auto compare = CompareRows;
#endif
  bits.w0 = c0 / 4;
  bits.w1 = c1 / 4;
  compare(screen.pixels[b * kBandRows], shown.pixels[b * kBandRows], c0, c1, bits.rows);
  uint64_t changed = 0;
  for (int w = bits.w0; w <= bits.w1; ++w) {
    uint64_t any = 0;
    for (const auto& row : bits.rows)
      any |= row[w];
    bits.any[w] = any;
    changed |= any;
  }
  if (changed == 0) return false;
  // A run starts where the column to the left is unchanged and ends where the one to the right is.
  for (int w = bits.w0; w <= bits.w1; ++w) {
    const uint64_t left = w > bits.w0 ? bits.any[w - 1] >> 63 : 0;
    const uint64_t right = w < bits.w1 ? bits.any[w + 1] << 63 : 0;
    bits.starts[w] = bits.any[w] & ~(bits.any[w] << 1 | left);
    bits.ends[w] = bits.any[w] & ~(bits.any[w] >> 1 | right);
  }
  return true;
}

// The set bits of a band's words, taken one by one from left to right.
class Columns {
 public:
  Columns(const Bits& words, int w0, int w1) : words_(words), w_(w0), w1_(w1), bits_(words[w0]) {}
  // The next set bit's column; kScreenWidth when there is none.
  int Take() {
    while (bits_ == 0) {
      if (w_ == w1_) return kScreenWidth;
      bits_ = words_[++w_];
    }
    const int x = w_ * 64 + __builtin_ctzll(bits_);
    bits_ &= bits_ - 1;
    return x;
  }

 private:
  const uint64_t* words_;
  int w_, w1_;
  uint64_t bits_;
};

// The rows of the band with a changed column in x0..x1, bit r for row r.
unsigned RowsIn(const BandBits& bits, int x0, int x1) {
  unsigned rows = 0;
  for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
    uint64_t mask = ~uint64_t{0};
    if (w == x0 >> 6) mask &= ~uint64_t{0} << (x0 & 63);
    if (w == x1 >> 6) mask &= ~uint64_t{0} >> (63 - (x1 & 63));
    for (int r = 0; r < kBandRows; ++r)
      rows |= static_cast<unsigned>((bits.rows[r][w] & mask) != 0) << r;
  }
  return rows;
}

int AreaOf(const Area& a) {
  return (a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
}

Area Union(const Area& a, const Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int Waste(const Area& a, const Area& b) {
  return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
}

// The list of areas, built band by band from each band's runs of changed columns.
//
// A run is merged into the area that wastes least, when that wastes at most mergeWaste pixels,
// among the areas whose last row lies in the band above or in its own band: merging with one
// further up would waste a band's width at least. The areas in reach are kept in two lists, those
// last extended in the band above and those extended in this band, each in the order they were
// extended, and so about from left to right, as a band's runs come. An area more than mergeWaste
// columns to the side of a run wastes more than that when merged, so a run looks only at the part
// of each list near its own columns: the search stays short however many areas there are.
class AreaList {
 public:
  AreaList(Area* areas, int mergeWaste)
      : areas_(areas), mergeWaste_(mergeWaste), reach_(std::min(mergeWaste, kScreenWidth)) {}

  int Count() const { return count_; }

  // Starts band b; bands come from top to bottom, and those with no run may be left out.
  void StartBand(int b) {
    std::swap(above_, here_);
    aboveCount_ = b == band_ + 1 ? hereCount_ : 0;
    if (aboveCount_ == 0) lastEntry_ = nullptr;
    hereCount_ = 0;
    aboveFront_ = 0;
    band_ = b;
    // The least first column of the areas from each place in the list on.
    int least = kScreenWidth;
    for (int k = aboveCount_ - 1; k >= 0; --k) {
      if (above_[k].index >= 0) least = std::min<int>(least, above_[k].area.x0);
      aboveLeast_[k] = static_cast<int16_t>(least);
    }
  }

  // Adds a run of the band: merged into an area in reach, or an area of its own. When the list is
  // full it is merged into the area in reach that wastes least, or into the area extended last.
  void Add(Area run) {
    // Each area in reach is given a key, least for the one to merge into: the waste it adds, then
    // the later area of two that waste the same, then its place, to find it again. The search
    // takes the least key without a branch on the keys.
    int64_t best = kNoKey;
    auto consider = [&](const Entry& e, int place) {
      const int64_t key = static_cast<int64_t>(Waste(e.area, run) + kLeastWaste) << kWasteShift |
                          static_cast<int64_t>(kMaxAreas - 1 - e.index) << kPlaceBits | place;
      best = std::min(best, e.index < 0 ? kNoKey : key);
    };
    // The band above: from the first area not wholly too far left, until every later one starts
    // too far right. Areas passed are too far left for the band's later runs too.
    const int left = run.x0 - 1 - reach_, right = run.x1 + 1 + reach_;
    while (aboveFront_ < aboveCount_ &&
           (above_[aboveFront_].index < 0 || above_[aboveFront_].area.x1 < left))
      ++aboveFront_;
    for (int k = aboveFront_; k < aboveCount_ && aboveLeast_[k] <= right; ++k)
      consider(above_[k], k);
    // This band: back from the area extended last, while some area reaches far enough right.
    for (int k = hereCount_ - 1; k >= 0 && hereMost_[k] >= left; --k)
      consider(here_[k], kMaxRuns + k);

    // A merge within the waste allowed. When the list is full the run must go into some area: the
    // one that wastes least of a few more on either side of its columns, or the area extended
    // last.
    const int64_t allowed = (static_cast<int64_t>(mergeWaste_) + 1 + kLeastWaste) << kWasteShift;
    if (best >= allowed && count_ == kMaxAreas) {
      for (int k = std::max(0, aboveFront_ - kFullLook);
           k < std::min(aboveCount_, aboveFront_ + kFullLook); ++k)
        consider(above_[k], k);
      for (int k = std::max(0, hereCount_ - kFullLook); k < hereCount_; ++k)
        consider(here_[k], kMaxRuns + k);
    }
    Entry* chosen = nullptr;
    if (best < allowed || (best != kNoKey && count_ == kMaxAreas)) {
      const int place = static_cast<int>(best & ((1 << kPlaceBits) - 1));
      chosen = place < kMaxRuns ? &above_[place] : &here_[place - kMaxRuns];
    } else if (count_ == kMaxAreas) {
      chosen = lastEntry_;
    }
    if (chosen != nullptr) {
      Extend(chosen->index, chosen, run);
    } else if (count_ < kMaxAreas) {
      areas_[count_] = run;
      Extend(count_++, nullptr, run);
    } else {
      Extend(last_, nullptr, run);  // in neither list
    }
  }

 private:
  // A key's fields: the place in the two lists, the area's index, the waste.
  static constexpr int kPlaceBits = 10;
  static constexpr int kWasteShift = kPlaceBits + 11;
  static_assert(2 * kMaxRuns <= 1 << kPlaceBits && kMaxAreas <= 1 << (kWasteShift - kPlaceBits));
  static constexpr int64_t kNoKey = INT64_MAX;
  // A merge with an area that overlaps the run wastes less than nothing, down to minus the run's
  // pixels; the keys start from there, so that they are not negative.
  static constexpr int kLeastWaste = kScreenWidth * kBandRows;
  static constexpr int kFullLook = 16;  // places looked at on either side when the list is full

  // An area in one of the lists, as it was when put there; index -1 once it has been put at the
  // end of this band's list again.
  struct Entry {
    Area area;
    int16_t index;
  };

  // Area i, at `entry` in a list or in none, takes in the run and goes to the end of this band's
  // list.
  void Extend(int i, Entry* entry, Area run) {
    if (entry != nullptr) entry->index = -1;
    const Area merged = Union(areas_[i], run);
    areas_[i] = merged;
    const int k = hereCount_++;
    here_[k] = {merged, static_cast<int16_t>(i)};
    hereMost_[k] = std::max(k > 0 ? hereMost_[k - 1] : int16_t{-1}, merged.x1);
    last_ = i;
    lastEntry_ = &here_[k];
  }

  Area* areas_;
  int count_ = 0;
  const int mergeWaste_, reach_;
  int band_ = -2;
  int last_ = 0;                // the area made or extended last,
  Entry* lastEntry_ = nullptr;  // and its place in a list
  Entry lists_[2][kMaxRuns];
  Entry* above_ = lists_[0];
  Entry* here_ = lists_[1];
  int aboveCount_ = 0, hereCount_ = 0;
  int aboveFront_ = 0;  // the places before it are too far left for the band's remaining runs
  int16_t aboveLeast_[kMaxRuns];  // the least x0 of the areas from each place on
  int16_t hereMost_[kMaxRuns];    // the greatest x1 of the areas up to each place
};

}  // namespace

int FindChangedAreas(const Screen& screen, ShownScreen& shown, Area* areas, int mergeWaste) {
  mergeWaste = std::max(mergeWaste, 0);
  // Inside a band's eight rows a gap of this many columns wastes at most mergeWaste pixels.
  const int gap = mergeWaste / kBandRows;
  AreaList list(areas, mergeWaste);
  BandBits bits;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    // The span, widened to whole chunks: outside the span the screen equals what is shown.
    const int c0 = screen.dirtyMinX[b] / kChunk, c1 = screen.dirtyMaxX[b] / kChunk;
    if (!CompareBand(screen, shown, b, c0, c1, bits)) continue;

    // Runs of changed columns with short gaps closed, each trimmed to the rows that changed.
    list.StartBand(b);
    Columns starts(bits.starts, bits.w0, bits.w1), ends(bits.ends, bits.w0, bits.w1);
    for (int x = starts.Take(); x < kScreenWidth;) {
      int last = ends.Take();
      int next = starts.Take();
      while (next < kScreenWidth && next - last <= gap + 1) {
        last = ends.Take();
        next = starts.Take();
      }
      const unsigned rows = RowsIn(bits, x, last);
      const int y0 = b * kBandRows;
      list.Add({static_cast<int16_t>(x), static_cast<int16_t>(y0 + __builtin_ctz(rows)),
                static_cast<int16_t>(last), static_cast<int16_t>(y0 + 31 - __builtin_clz(rows))});
      x = next;
    }
  }
  return list.Count();
}

int64_t CopyDirtySpans(const Screen& screen, ShownScreen& shown) {
  int64_t pixels = 0;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] > screen.dirtyMaxX[b]) continue;
    const int x0 = screen.dirtyMinX[b];
    const size_t width = static_cast<size_t>(screen.dirtyMaxX[b] - x0 + 1);
    for (int y = b * kBandRows; y < (b + 1) * kBandRows; ++y)
      std::memcpy(&shown.pixels[y][x0], &screen.pixels[y][x0], width);
    pixels += static_cast<int64_t>(width) * kBandRows;
  }
  return pixels;
}

int64_t DirtyPixels(const Screen& screen) {
  int64_t pixels = 0;
  for (int b = screen.dirtyMinBand; b <= screen.dirtyMaxBand; ++b) {
    if (screen.dirtyMinX[b] <= screen.dirtyMaxX[b])
      pixels += (screen.dirtyMaxX[b] - screen.dirtyMinX[b] + 1) * kBandRows;
  }
  return pixels;
}

}  // namespace platform
