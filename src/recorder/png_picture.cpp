#include "recorder/png_picture.h"

#include <string_view>

#include "platform/palette.h"
#include "recorder/zlib_stream.h"

namespace recorder {

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr int kBitDepth = 4;                  // two pixels a byte, the first in the high half
constexpr uint8_t kIndexedColour = 3;         // colour type: palette indices
constexpr size_t kRowBytes = 1 + kWidth / 2;  // the filter type, then the pixels
constexpr uint8_t kNoFilter = 0;

void PutNumber(std::vector<uint8_t>& out, uint32_t value) {
  for (const int shift : {24, 16, 8, 0})
    out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

// A chunk: the length of its data, its type, the data, the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  PutNumber(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutNumber(out, Crc32(std::span(out).subspan(start)));
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return crc ^ 0xFFFFFFFF;
}

std::vector<uint8_t> PngPicture(const platform::Screen& screen) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<uint8_t> header;
  PutNumber(header, kWidth);
  PutNumber(header, kHeight);
  // The bit depth, the colour type, then deflate, the adaptive filters, no interlace.
  for (const int byte : {kBitDepth, static_cast<int>(kIndexedColour), 0, 0, 0})
    header.push_back(static_cast<uint8_t>(byte));
  PutChunk(png, "IHDR", header);

  std::vector<uint8_t> palette;
  for (const platform::Rgb& c : platform::kPalette) {
    palette.push_back(c.r);
    palette.push_back(c.g);
    palette.push_back(c.b);
  }
  PutChunk(png, "PLTE", palette);

  // An index beyond the palette is taken as the raw video takes it, modulo the colours.
  std::vector<uint8_t> rows;
  rows.reserve(kRowBytes * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    rows.push_back(kNoFilter);
    for (int x = 0; x < kWidth; x += 2) {
      const int left = screen.pixels[y][x] % platform::kColorCount;
      const int right = screen.pixels[y][x + 1] % platform::kColorCount;
      rows.push_back(static_cast<uint8_t>(left << 4 | right));
    }
  }
  PutChunk(png, "IDAT", ZlibStream(rows));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace recorder
