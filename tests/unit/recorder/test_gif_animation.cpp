// The recorder's own GIF file against giflib's: the same frames give the same bytes, from the
// header to the trailer, whatever changes between frames and whatever the delay.
#include "recorder/gif_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "recorder/output.h"

namespace recorder {
namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
using Screens = std::vector<std::unique_ptr<platform::Screen>>;

int Append(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
  return size;
}

// The frames as giflib writes them with its own encoder: the screen's palette, the loop, and for
// each frame a graphic control block and the image of what changed (all of the first frame, one
// pixel of a frame that changed nothing).
std::string GiflibGif(const Screens& frames, int delay) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  EXPECT_NE(gif, nullptr);
  EGifSetGifVersion(gif, true);
  GifColorType colors[platform::kColorCount];
  for (int i = 0; i < platform::kColorCount; ++i) {
    const platform::Rgb& c = platform::kPalette[static_cast<size_t>(i)];
    colors[i] = {c.r, c.g, c.b};
  }
  ColorMapObject* map = GifMakeMapObject(platform::kColorCount, colors);
  EXPECT_EQ(EGifPutScreenDesc(gif, kWidth, kHeight, 4, 0, map), GIF_OK);
  GifFreeMapObject(map);
  const GifByteType loop[3] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
  EGifPutExtensionBlock(gif, sizeof loop, loop);
  EGifPutExtensionTrailer(gif);
  for (size_t k = 0; k < frames.size(); ++k) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    Rect r{0, 0, kWidth - 1, kHeight - 1};
    if (k > 0 && !ChangedRect(&frames[k - 1]->pixels[0][0], &frames[k]->pixels[0][0], r))
      r = {0, 0, 0, 0};
    const int width = r.right - r.left + 1;
    EXPECT_EQ(EGifPutImageDesc(gif, r.left, r.top, width, r.bottom - r.top + 1, false, nullptr),
              GIF_OK);
    for (int y = r.top; y <= r.bottom; ++y) {
      std::vector<GifPixelType> row(&frames[k]->pixels[y][r.left],
                                    &frames[k]->pixels[y][r.left] + width);
      EXPECT_EQ(EGifPutLine(gif, row.data(), width), GIF_OK);
    }
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return bytes;
}

// The same frames written by GifAnimation, into a temporary file.
std::string OwnGif(const Screens& frames, int delay) {
  FILE* file = tmpfile();
  EXPECT_NE(file, nullptr);
  {
    Output output(fileno(file), "a temporary file");
    GifAnimation gif(output, delay);
    for (const auto& frame : frames)
      EXPECT_TRUE(gif.AddFrame(*frame));
    EXPECT_TRUE(gif.Finish());
    EXPECT_TRUE(output.Finish());
  }
  std::string bytes;
  char block[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fileno(file), block, sizeof block, at);
    if (n <= 0) break;
    bytes.append(block, static_cast<size_t>(n));
    at += n;
  }
  fclose(file);
  return bytes;
}

// Frames of every kind: sparse sparks on black, a few pixels changed, nothing changed, the
// corners, noise over the whole screen that fills the dictionary again and again, and back to
// black.
Screens Frames() {
  std::mt19937 random(9);
  Screens frames;
  auto next = [&]() -> platform::Screen& {
    frames.push_back(std::make_unique<platform::Screen>());
    if (frames.size() > 1) *frames.back() = *frames[frames.size() - 2];
    return *frames.back();
  };
  platform::Screen& sparks = next();
  for (int i = 0; i < 3000; ++i)
    sparks.pixels[random() % kHeight][random() % kWidth] = static_cast<uint8_t>(1 + random() % 15);
  platform::Screen& few = next();
  few.pixels[100][200] ^= 5;
  few.pixels[130][170] = 15;
  next();
  platform::Screen& corners = next();
  corners.pixels[0][0] = 9;
  corners.pixels[kHeight - 1][kWidth - 1] = 12;
  platform::Screen& noise = next();
  for (auto& row : noise.pixels) {
    for (uint8_t& p : row)
      p = static_cast<uint8_t>(random() & 15);
  }
  platform::Screen& black = next();
  for (auto& row : black.pixels) {
    for (uint8_t& p : row)
      p = 0;
  }
  return frames;
}

TEST(GifAnimation, TheSameBytesAsGiflibWritesOfTheSameFrames) {
  const Screens frames = Frames();
  // Delays below 2 are shown as 2; one above 255 needs both bytes of its field.
  struct Case {
    int asked, written;
  };
  for (const Case c :
       {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{7, 7}, Case{50, 50}, Case{300, 300}}) {
    const std::string own = OwnGif(frames, c.asked);
    const std::string giflib = GiflibGif(frames, c.written);
    ASSERT_EQ(own.size(), giflib.size()) << "delay " << c.asked;
    EXPECT_TRUE(own == giflib) << "delay " << c.asked;
  }
}

// An animation of no frames is the header, the loop and the trailer, as giflib writes it.
TEST(GifAnimation, NoFramesIsStillAFile) {
  EXPECT_EQ(OwnGif({}, 2), GiflibGif({}, 2));
}

}  // namespace
}  // namespace recorder
