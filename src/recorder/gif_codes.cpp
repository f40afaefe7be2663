#include "recorder/gif_codes.h"

#include <algorithm>
#include <cstring>

namespace recorder {

namespace {
constexpr int kColorBits = 4;
constexpr int kColors = 1 << kColorBits;
constexpr int kClearCode = kColors;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFree = kEndCode + 1;
constexpr int kLastCode = 4095;  // codes have at most 12 bits
constexpr size_t kMaxBlock = 255;
}  // namespace

GifCodes::GifCodes()
    : next_(static_cast<size_t>(kLastCode + 1) * kColors, 0),
      runLength_(kLastCode + 1, 0),
      runPixel_(kLastCode + 1, 0),
      runCode_(static_cast<size_t>(kColors) * (kMaxCodes + 1), 0) {}

// Back to the first codes, and an empty dictionary. Only strings below the next free code can
// have entries.
void GifCodes::Reset() {
  std::memset(next_.data(), 0, static_cast<size_t>(freeCode_) * kColors * sizeof next_[0]);
  std::fill(runLength_.begin(), runLength_.end(), uint16_t{0});
  for (unsigned p = 0; p < kColors; ++p) {
    runLength_[p] = 1;
    runPixel_[p] = static_cast<uint8_t>(p);
    RunCode(p, 1) = static_cast<uint16_t>(p);
    longestRun_[p] = 1;
  }
  freeCode_ = kFirstFree;
  codeBits_ = kColorBits + 1;
  codeLimit_ = 1 << codeBits_;
}

void GifCodes::PutByte(uint8_t byte) {
  if (blocks_.size() - blockStart_ - 1 == kMaxBlock) {
    blockStart_ = blocks_.size();
    blocks_.push_back(0);
  }
  blocks_.push_back(byte);
  ++blocks_[blockStart_];
}

// A code in the current width, lowest bits first. Once the next free code no longer fits that
// width, it grows by a bit: checked after every code, as giflib does.
void GifCodes::Put(int code) {
  bits_ |= static_cast<uint32_t>(code) << bitCount_;
  bitCount_ += codeBits_;
  while (bitCount_ >= 8) {
    PutByte(static_cast<uint8_t>(bits_ & 0xFF));
    bits_ >>= 8;
    bitCount_ -= 8;
  }
  if (freeCode_ >= codeLimit_) codeLimit_ = 1 << ++codeBits_;
}

void GifCodes::Compress(const uint8_t* first, ptrdiff_t stride, int width, int height) {
  blocks_.clear();
  blockStart_ = 0;
  blocks_.push_back(0);
  bits_ = 0;
  bitCount_ = 0;
  Reset();
  Put(kClearCode);

  // The code of the pixels taken so far: the first pixel's to begin with.
  uint16_t* const next = next_.data();
  unsigned string = first[0] & (kColors - 1);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = first + y * stride;
    for (int x = y == 0 ? 1 : 0; x < width; ++x) {
      const unsigned pixel = row[x] & (kColors - 1u);
      const int run = runLength_[string];
      if (run != 0 && runPixel_[string] == pixel) {
        // The string so far is `run` pixels of this colour, and more of them follow: walking the
        // dictionary one of them at a time would reach the longest such string it holds, so go
        // there at once.
        int more = 1;
        while (x + more < width && (row[x + more] & (kColors - 1u)) == pixel)
          ++more;
        const int reach = std::min(run + more, longestRun_[pixel]);
        if (reach > run) {
          string = RunCode(pixel, reach);
          x += reach - run - 1;
          continue;
        }
      }
      uint16_t* const entry = next + string * kColors + pixel;
      if (*entry != 0) {
        string = *entry;
        continue;
      }
      Put(static_cast<int>(string));
      if (freeCode_ >= kLastCode) {
        // The dictionary is full: start it again, and tell the decoder.
        Put(kClearCode);
        Reset();
      } else {
        const unsigned code = static_cast<unsigned>(freeCode_++);
        *entry = static_cast<uint16_t>(code);
        if (run != 0 && runPixel_[string] == pixel) {
          // The string of one pixel more of the same colour.
          runLength_[code] = static_cast<uint16_t>(run + 1);
          runPixel_[code] = static_cast<uint8_t>(pixel);
          RunCode(pixel, run + 1) = static_cast<uint16_t>(code);
          longestRun_[pixel] = run + 1;
        }
      }
      string = pixel;
    }
  }
  Put(static_cast<int>(string));
  Put(kEndCode);
  while (bitCount_ > 0) {
    PutByte(static_cast<uint8_t>(bits_ & 0xFF));
    bits_ >>= 8;
    bitCount_ -= 8;
  }
}

}  // namespace recorder
