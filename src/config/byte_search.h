// The configuration reader's searches over long runs of a file (settings_parser.cpp calls them):
// a huge file of blanks or one endless line would otherwise be read a byte at a time.
//
// Each search finds the first byte of a range that stops it. There are two ways: byte by byte,
// which every processor has, and sixteen bytes at a time with SSE2 where the compiler targets it
// (every x86-64 processor), which tests 64 bytes at a time, then 16 to find the stop, then single
// bytes at the end of the range. FindFirst takes the second where it is there; the tests run both
// on the same bytes.
#pragma once

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace config {

// Code 26 (Ctrl+Z), the end-of-file mark: the configuration file ends there (settings_parser.h).
inline constexpr int kEndOfFileMark = 26;

enum class SearchWay { kBytes, kSse2 };

#if defined(__SSE2__)
inline constexpr bool kHasSse2 = true;
#else
inline constexpr bool kHasSse2 = false;
#endif
inline constexpr SearchWay kFastestSearch = kHasSse2 ? SearchWay::kSse2 : SearchWay::kBytes;

// What stops a search. A blank is any code up to 32; the end-of-file mark is one of them.
enum class SearchStop {
  kNonBlankOrMark,                // a byte above 32, or the end-of-file mark
  kBlank,                         // a blank
  kCarriageReturnOrMark,          // a carriage return or the end-of-file mark
  kLineEndOrMark,                 // a carriage return, a line feed or the end-of-file mark
  kCarriageReturnNonBlankOrMark,  // a carriage return, a byte above 32 or the end-of-file mark
};

template <SearchStop kStop>
constexpr bool StopsAt(unsigned char c) {
  const bool blank = c <= 32, mark = c == kEndOfFileMark;
  switch (kStop) {
    case SearchStop::kNonBlankOrMark:
      return !blank || mark;
    case SearchStop::kBlank:
      return blank;
    case SearchStop::kCarriageReturnOrMark:
      return c == '\r' || mark;
    case SearchStop::kLineEndOrMark:
      return c == '\r' || c == '\n' || mark;
    case SearchStop::kCarriageReturnNonBlankOrMark:
      return c == '\r' || !blank || mark;
  }
  return true;
}

#if defined(__SSE2__)
namespace sse2 {

using Bytes = __m128i;  // sixteen bytes; a mask has 0xFF where the byte stops the search

inline Bytes Load(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const Bytes*>(p));
}
inline Bytes AtMost32(Bytes v) {  // unsigned v <= 32 exactly when max(v, 32) is 32
  const Bytes space = _mm_set1_epi8(32);
  return _mm_cmpeq_epi8(_mm_max_epu8(v, space), space);
}
inline Bytes Equal(Bytes v, char c) {
  return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}
inline Bytes Not(Bytes v) {
  return _mm_xor_si128(v, _mm_set1_epi8(-1));
}

// StopsAt for sixteen bytes at once.
template <SearchStop kStop>
Bytes StopsAt(Bytes v) {
  const Bytes mark = Equal(v, kEndOfFileMark);
  switch (kStop) {
    case SearchStop::kNonBlankOrMark:
      return Not(_mm_andnot_si128(mark, AtMost32(v)));
    case SearchStop::kBlank:
      return AtMost32(v);
    case SearchStop::kCarriageReturnOrMark:
      return _mm_or_si128(Equal(v, '\r'), mark);
    case SearchStop::kLineEndOrMark:
      return _mm_or_si128(_mm_or_si128(Equal(v, '\r'), Equal(v, '\n')), mark);
    case SearchStop::kCarriageReturnNonBlankOrMark:
      return Not(_mm_andnot_si128(_mm_or_si128(mark, Equal(v, '\r')), AtMost32(v)));
  }
  return Not(_mm_setzero_si128());
}

}  // namespace sse2
#endif

// The first byte of [p, last) that stops a search of kind kStop; `last` when none.
template <SearchStop kStop, SearchWay kWay = kFastestSearch>
const char* FindFirst(const char* p, const char* last) {
  static_assert(kWay == SearchWay::kBytes || kHasSse2, "this target has no SSE2");
#if defined(__SSE2__)
  if constexpr (kWay == SearchWay::kSse2) {
    using sse2::Load;
    for (; last - p >= 64; p += 64) {
      const sse2::Bytes any = _mm_or_si128(
          _mm_or_si128(sse2::StopsAt<kStop>(Load(p)), sse2::StopsAt<kStop>(Load(p + 16))),
          _mm_or_si128(sse2::StopsAt<kStop>(Load(p + 32)), sse2::StopsAt<kStop>(Load(p + 48))));
      if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; last - p >= 16; p += 16) {
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(sse2::StopsAt<kStop>(Load(p))));
      if (mask != 0) return p + std::countr_zero(mask);
    }
  }
#endif
  for (; p < last; ++p) {
    if (StopsAt<kStop>(static_cast<unsigned char>(*p))) return p;
  }
  return last;
}

}  // namespace config
