/*
 * Expands rows of palette indices into blocks of 32-bit pixels. MakePixelTable must have filled
 * the table first, since both conversion paths read nothing else for their colours. ConvertRect
 * chooses the path once per rectangle: Shuffled for rows of 16 pixels or more at scale 1 to 3 on a
 * capable processor, otherwise ConvertRunByTable row by row. Shuffled hands its leftover pixels to
 * ConvertRunByTable too, so a change to the pixel values must be made in both paths.
 */
#include "platform/sdl/convert_rows.h"

#include <cstring>

// The shuffles are compiled for x86-64 only, in functions of their own target; every other
// processor, and a build asked to be portable (the tests of the portable path), takes the table.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(PELMORIX_PORTABLE)
#include <immintrin.h>
#define PELMORIX_SHUFFLE_PATH 1
#endif

namespace platform {

void MakePixelTable(const uint32_t (&colors)[16], PixelTable& table) {
  // All 256 byte values get an entry, so a source byte can index the table unmasked: 0x1F finds
  // colour 15.
  for (int i = 0; i < 256; ++i) {
    table.value[i] = colors[i & 15];
    table.pair[i] = table.value[i] | static_cast<uint64_t>(table.value[i]) << 32;
  }
  // The colours split by byte, lowest first: 0x00AA5500 puts 0x00, 0x55, 0xAA and 0x00 into rows 0
  // to 3 of its column.
  for (int c = 0; c < 16; ++c) {
    for (int k = 0; k < 4; ++k)
      table.bytes[k][c] = static_cast<uint8_t>(colors[c] >> (8 * k));
  }
}

void ConvertRunByTable(const PixelTable& table, const uint8_t* src, int n, uint8_t* dst,
                       ptrdiff_t pitch, int scale) {
  if (scale == 2) {
    for (int x = 0; x < n; ++x) {
      // One 8-byte store covers two window pixels, and memcpy asks no alignment of dst.
      const uint64_t pair = table.pair[src[x]];
      std::memcpy(dst + 8 * x, &pair, sizeof pair);
      std::memcpy(dst + pitch + 8 * x, &pair, sizeof pair);
    }
    return;
  }
  // The first window row, then copies of it.
  uint32_t* const out = reinterpret_cast<uint32_t*>(dst);
  for (int x = 0; x < n; ++x) {
    const uint32_t v = table.value[src[x]];
    for (int k = 0; k < scale; ++k)
      out[x * scale + k] = v;
  }
  // Only the bytes written are copied, not the whole pitch, so what lies beside the rectangle
  // stays: 10 pixels at scale 3 are 120 bytes.
  const size_t rowBytes = static_cast<size_t>(n) * static_cast<size_t>(scale) * 4;
  for (int k = 1; k < scale; ++k)
    std::memcpy(dst + k * pitch, dst, rowBytes);
}

#if defined(PELMORIX_SHUFFLE_PATH)

namespace {

struct Lookup {
  __m128i byte[4];
};

// The pixel values of 16 screen pixels, four in each of out[0..3].
__attribute__((target("ssse3"))) inline void Look16(const Lookup& l, const uint8_t* src,
                                                    __m128i (&out)[4]) {
  // The mask does more than match the table's i & 15: the byte shuffle gives zero for an index
  // with its top bit set, so 0x85 would otherwise turn into 0 instead of colour 5.
  const __m128i index =
      _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), _mm_set1_epi8(15));
  const __m128i b0 = _mm_shuffle_epi8(l.byte[0], index), b1 = _mm_shuffle_epi8(l.byte[1], index);
  const __m128i b2 = _mm_shuffle_epi8(l.byte[2], index), b3 = _mm_shuffle_epi8(l.byte[3], index);
  // Interleaving bytes, then 16-bit pairs, puts b0 b1 b2 b3 of each pixel side by side, in screen
  // order: out[0] holds pixels 0 to 3, out[3] pixels 12 to 15.
  const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
  const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
  out[0] = _mm_unpacklo_epi16(lo01, lo23);
  out[1] = _mm_unpackhi_epi16(lo01, lo23);
  out[2] = _mm_unpacklo_epi16(hi01, hi23);
  out[3] = _mm_unpackhi_epi16(hi01, hi23);
}

__attribute__((target("ssse3"))) inline void Put(uint8_t* at, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// Each row's 16-pixel steps by byte shuffles at scale 1, 2 or 3, the rest of it by the table.
template <int kScale>
__attribute__((target("ssse3"))) void Shuffled(const PixelTable& table, const uint8_t* src,
                                               ptrdiff_t srcPitch, int n, int rows, uint8_t* dst,
                                               ptrdiff_t pitch) {
  Lookup l;
  for (int k = 0; k < 4; ++k)
    l.byte[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.bytes[k]));
  for (int row = 0; row < rows; ++row, src += srcPitch, dst += pitch * kScale) {
    int x = 0;
    // Only full groups of 16 are loaded, so nothing past src[n) is read.
    for (; x + 16 <= n; x += 16) {
      __m128i v[4];
      Look16(l, src + x, v);
      uint8_t* const at = dst + static_cast<ptrdiff_t>(x) * kScale * 4;
      for (int q = 0; q < 4; ++q) {
        if constexpr (kScale == 1) {
          Put(at + 16 * q, v[q]);
        } else if constexpr (kScale == 2) {
          // Pixels 0 1 2 3 become 0 0 1 1 and 2 2 3 3, 32 bytes for each q.
          const __m128i lo = _mm_unpacklo_epi32(v[q], v[q]), hi = _mm_unpackhi_epi32(v[q], v[q]);
          for (int r = 0; r < 2; ++r) {
            Put(at + r * pitch + 32 * q, lo);
            Put(at + r * pitch + 32 * q + 16, hi);
          }
        } else {
          // _MM_SHUFFLE names the highest lane first, so a, b and c hold 0 0 0 1, 1 1 2 2 and 2 3
          // 3 3.
          const __m128i a = _mm_shuffle_epi32(v[q], _MM_SHUFFLE(1, 0, 0, 0));
          const __m128i b = _mm_shuffle_epi32(v[q], _MM_SHUFFLE(2, 2, 1, 1));
          const __m128i c = _mm_shuffle_epi32(v[q], _MM_SHUFFLE(3, 3, 3, 2));
          for (int r = 0; r < 3; ++r) {
            Put(at + r * pitch + 48 * q, a);
            Put(at + r * pitch + 48 * q + 16, b);
            Put(at + r * pitch + 48 * q + 32, c);
          }
        }
      }
    }
    // With n = 40, x stops at 32 and the table converts the last 8.
    if (x < n)
      ConvertRunByTable(table, src + x, n - x, dst + static_cast<ptrdiff_t>(x) * kScale * 4, pitch,
                        kScale);
  }
}

const bool kHasShuffle = __builtin_cpu_supports("ssse3");

}  // namespace

#endif

void ConvertRect(const PixelTable& table, const uint8_t* src, ptrdiff_t srcPitch, int n, int rows,
                 uint8_t* dst, ptrdiff_t pitch, int scale) {
#if defined(PELMORIX_SHUFFLE_PATH)
  // Shorter rows would have no full group to shuffle.
  if (kHasShuffle && n >= 16) {
    if (scale == 1) return Shuffled<1>(table, src, srcPitch, n, rows, dst, pitch);
    if (scale == 2) return Shuffled<2>(table, src, srcPitch, n, rows, dst, pitch);
    if (scale == 3) return Shuffled<3>(table, src, srcPitch, n, rows, dst, pitch);
  }
#endif
  for (int r = 0; r < rows; ++r, src += srcPitch, dst += pitch * scale)
    ConvertRunByTable(table, src, n, dst, pitch, scale);
}

}  // namespace platform
