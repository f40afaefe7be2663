#include "recorder/zlib_stream.h"

#include <cstddef>

namespace recorder {

namespace {

// Deflate's bits go into bytes from the lowest bit up; a Huffman code goes in from its highest
// bit, a number (the extra bits of a length) from its lowest.
class Bits {
 public:
  explicit Bits(std::vector<uint8_t>& out) : out_(out) {}

  void Number(uint32_t value, int count) {
    pending_ |= value << filled_;
    filled_ += count;
    for (; filled_ >= 8; filled_ -= 8) {
      out_.push_back(static_cast<uint8_t>(pending_ & 0xFF));
      pending_ >>= 8;
    }
  }
  void Code(uint32_t code, int count) {
    uint32_t reversed = 0;
    for (int i = 0; i < count; ++i)
      reversed |= ((code >> i) & 1) << (count - 1 - i);
    Number(reversed, count);
  }
  // The last byte, its unused high bits zero.
  void End() {
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(pending_ & 0xFF));
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t pending_ = 0;
  int filled_ = 0;
};

// The fixed code of a literal or length symbol (0..287).
void PutSymbol(Bits& bits, int symbol) {
  if (symbol <= 143)
    bits.Code(0x30 + symbol, 8);
  else if (symbol <= 255)
    bits.Code(0x190 + (symbol - 144), 9);
  else if (symbol <= 279)
    bits.Code(symbol - 256, 7);
  else
    bits.Code(0xC0 + (symbol - 280), 8);
}

constexpr int kEndOfBlock = 256;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
// The lengths of symbols 257..285: the first length of each, and its extra bits.
constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of `length` bytes from one byte back.
void PutRun(Bits& bits, int length) {
  int i = static_cast<int>(std::size(kLengthBase)) - 1;
  while (kLengthBase[i] > length)
    --i;
  PutSymbol(bits, 257 + i);
  bits.Number(static_cast<uint32_t>(length - kLengthBase[i]), kLengthExtra[i]);
  bits.Code(0, 5);  // distance 1: the fixed distance code 0, no extra bits
}

}  // namespace

uint32_t Adler32(std::span<const uint8_t> bytes) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : bytes) {
    a = (a + byte) % kModulus;
    b = (b + a) % kModulus;
  }
  return b << 16 | a;
}

std::vector<uint8_t> ZlibStream(std::span<const uint8_t> bytes) {
  // Deflate with a 32 KB window; the check bits make the two bytes a multiple of 31.
  std::vector<uint8_t> out = {0x78, 0x01};
  Bits bits(out);
  bits.Number(1, 1);  // the last block
  bits.Number(1, 2);  // of fixed Huffman codes
  for (size_t at = 0; at < bytes.size();) {
    size_t run = 0;
    if (at > 0) {
      while (at + run < bytes.size() && run < kMaxMatch && bytes[at + run] == bytes[at - 1])
        ++run;
    }
    if (run >= kMinMatch) {
      PutRun(bits, static_cast<int>(run));
      at += run;
    } else {
      PutSymbol(bits, bytes[at]);
      ++at;
    }
  }
  PutSymbol(bits, kEndOfBlock);
  bits.End();
  const uint32_t check = Adler32(bytes);
  for (const int shift : {24, 16, 8, 0})
    out.push_back(static_cast<uint8_t>((check >> shift) & 0xFF));
  return out;
}

}  // namespace recorder
