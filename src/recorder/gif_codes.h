// The compressed pixels of a GIF image: 16-colour LZW, code for code what giflib's own encoder
// makes of the same pixels, so a GIF written with it is byte for byte the one giflib would write.
//
// giflib finds each string of the dictionary through a hash table, which is most of the time a
// recording takes. With sixteen colours the dictionary fits a plain table instead: the code of a
// string and a next pixel is one look-up; and a run of one colour goes at once to the longest
// string of that colour the dictionary holds, where the look-ups would have led one by one.
// GifAnimation writes the result into the file, between the image's code size and its end block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recorder {

class GifCodes {
 public:
  GifCodes();
  // Compresses `height` rows of `width` pixels, `stride` bytes apart from `first` on, into
  // sub-blocks of at most 255 bytes, each after its length, as giflib writes them; the image's
  // code size byte before them and its empty end block after them are the caller's to write.
  void Compress(const uint8_t* first, ptrdiff_t stride, int width, int height);
  // The sub-blocks of the last image.
  const std::vector<uint8_t>& Blocks() const { return blocks_; }

 private:
  void Put(int code);
  void PutByte(uint8_t byte);
  void Reset();

  uint16_t& RunCode(unsigned pixel, int length) {
    return runCode_[pixel * (kMaxCodes + 1) + static_cast<unsigned>(length)];
  }

  static constexpr unsigned kMaxCodes = 4096;
  // The code of each string followed by each pixel: next_[code * 16 + pixel], 0 for none.
  std::vector<uint16_t> next_;
  // Strings of one colour, which the black of the sky makes most of the work: the length of the
  // string of each code when it is one (else 0) and its colour; the code of each length of each
  // colour, and the longest length the dictionary holds of each colour. The lengths of a colour
  // are all there up to its longest, as each string was made from the one a pixel shorter.
  std::vector<uint16_t> runLength_;
  std::vector<uint8_t> runPixel_;
  std::vector<uint16_t> runCode_;
  int longestRun_[16] = {};
  std::vector<uint8_t> blocks_;
  size_t blockStart_ = 0;  // where the length of the open sub-block is
  uint32_t bits_ = 0;      // bits not yet written, lowest first
  int bitCount_ = 0;
  int freeCode_ = 0;   // the next code the dictionary gives
  int codeBits_ = 0;   // bits a code takes now
  int codeLimit_ = 0;  // 1 << codeBits_
};

}  // namespace recorder
