// The recorder's own LZW codes against giflib's encoder: the same pixels give the same bytes.
#include "recorder/gif_codes.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace recorder {
namespace {

// Write callback of giflib: UserData is the string given to EGifOpen, and a returned count other
// than size would be taken as a failed write.
int Append(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
  return size;
}

// A 16-colour GIF of one `width` x `height` image, its pixels compressed by giflib or by
// GifCodes.
std::string Gif(const std::vector<uint8_t>& pixels, int width, int height, bool ours) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  GifColorType colors[16] = {};
  ColorMapObject* map = GifMakeMapObject(16, colors);
  EGifPutScreenDesc(gif, width, height, 4, 0, map);
  GifFreeMapObject(map);
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  // The header, palette and image descriptor above come from giflib either way, so any difference
  // in the files lies in the pixel codes.
  if (ours) {
    GifCodes codes;
    codes.Compress(pixels.data(), width, width, height);
    const std::vector<uint8_t>& blocks = codes.Blocks();
    // Each block begins with its length, so a block of 255 data bytes is left by a step of 256.
    // EGifPutCodeNext reads the same length byte, and null makes it write the empty block that
    // ends the image.
    for (size_t at = 0; at < blocks.size(); at += blocks[at] + 1u)
      EGifPutCodeNext(gif, &blocks[at]);
    EGifPutCodeNext(gif, nullptr);
  } else {
    std::vector<uint8_t> row;
    for (int y = 0; y < height; ++y) {
      // EGifPutLine masks its pixels to the colour bits in place, so it gets a copy of the row. A
      // pixel of 0x30 becomes 0 there, and the other encoder must agree.
      row.assign(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
      EGifPutLine(gif, row.data(), width);
    }
  }
  EGifCloseFile(gif, &error);
  return bytes;
}

TEST(GifCodes, TheSameBytesAsGiflibsEncoder) {
  std::mt19937 random(5);
  struct Case {
    const char* name;
    int width, height;
    std::function<uint8_t(int, int)> pixel;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, [](int, int) { return uint8_t{9}; }},
      {"all black", 640, 480, [](int, int) { return uint8_t{0}; }},
      {"a long run of each colour in turn", 640, 40,
       [](int x, int y) { return static_cast<uint8_t>((x / 37 + y) & 15); }},
      {"noise, which fills the dictionary again and again", 300, 200,
       [&](int, int) { return static_cast<uint8_t>(random() & 15); }},
      {"sparse sparks on black", 640, 480,
       [&](int, int) { return static_cast<uint8_t>(random() % 97 == 0 ? 1 + random() % 15 : 0); }},
      {"runs across rows, and values above 15", 7, 300,
       [&](int x, int) { return static_cast<uint8_t>(x < 5 ? 0x30 : random() % 3); }},
  };
  for (const Case& c : cases) {
    // The pixels are drawn once and kept: calling the random cases again for the second encoder
    // would give it another image.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x)
        pixels.push_back(c.pixel(x, y));
    }
    EXPECT_TRUE(Gif(pixels, c.width, c.height, true) == Gif(pixels, c.width, c.height, false))
        << c.name;
  }
}

}  // namespace
}  // namespace recorder
