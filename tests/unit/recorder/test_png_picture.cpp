// The recorder's PNG picture read back by libpng: an indexed picture of 4 bits a pixel with the
// screen's 16 colours as its palette, each pixel the screen's index; and from the recorder itself,
// the last frame of the raw video. A recording cut short leaves no picture.
#include "recorder/png_picture.h"

#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "recorder/raw_video.h"
#include "recorder/recorder.h"
#include "support/recorder_run.h"
#include "support/temp_config.h"

namespace recorder {
namespace {

constexpr int kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;

// What libpng reads of a PNG file: its header's kind, its palette, a palette index a pixel.
struct ReadBack {
  int bitDepth = 0, colourType = 0;
  std::vector<platform::Rgb> palette;
  std::vector<uint8_t> indices;
};

ReadBack Read(const std::vector<uint8_t>& png) {
  ReadBack back;
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(reader);
  struct Source {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
  } source{png};
  png_set_read_fn(reader, &source, [](png_structp p, png_bytep data, size_t size) {
    Source& s = *static_cast<Source*>(png_get_io_ptr(p));
    if (s.at + size > s.bytes.size()) png_error(p, "read past the end");
    std::memcpy(data, s.bytes.data() + s.at, size);
    s.at += size;
  });
  if (setjmp(png_jmpbuf(reader))) {
    ADD_FAILURE() << "libpng could not read the picture";
    png_destroy_read_struct(&reader, &info, nullptr);
    return {};
  }
  png_read_info(reader, info);
  png_uint_32 width = 0, height = 0;
  png_get_IHDR(reader, info, &width, &height, &back.bitDepth, &back.colourType, nullptr, nullptr,
               nullptr);
  EXPECT_EQ(width, static_cast<png_uint_32>(kWidth));
  EXPECT_EQ(height, static_cast<png_uint_32>(kHeight));
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(reader, info, &colours, &count) != 0) {
    for (int i = 0; i < count; ++i)
      back.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  png_set_packing(reader);  // one index a byte
  back.indices.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    png_read_row(reader, &back.indices[static_cast<size_t>(y) * kWidth], nullptr);
  png_read_end(reader, nullptr);
  png_destroy_read_struct(&reader, &info, nullptr);
  return back;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngPicture, LibpngReadsTheScreensIndicesAndPalette) {
  auto screen = std::make_unique<platform::Screen>();
  // Every colour beside every other, in runs of every length, and an index past the palette,
  // which is taken as the raw video takes it.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      screen->pixels[y][x] = static_cast<uint8_t>((x / (1 + y % 7) + y) % 16);
  screen->pixels[5][9] = 0x1E;
  const ReadBack back = Read(PngPicture(*screen));
  EXPECT_EQ(back.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(back.bitDepth, 4);
  ASSERT_EQ(back.palette.size(), platform::kPalette.size());
  for (size_t i = 0; i < back.palette.size(); ++i) {
    EXPECT_EQ(back.palette[i].r, platform::kPalette[i].r) << i;
    EXPECT_EQ(back.palette[i].g, platform::kPalette[i].g) << i;
    EXPECT_EQ(back.palette[i].b, platform::kPalette[i].b) << i;
  }
  ASSERT_EQ(back.indices.size(), static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(back.indices[static_cast<size_t>(y) * kWidth + x], screen->pixels[y][x] % 16)
          << x << "," << y;
}

// The recorder's exit code on `args`.
int Record(const std::vector<std::string>& args) {
  return test_support::Record(args).exitCode;
}

TEST(PngPicture, TheRecordersPictureIsTheRawVideosLastFrame) {
  const test_support::TempConfig config({20, 100, 30, 100, 20, 30, 10, 10, 20, 20, 100, 0, 5, 50});
  const std::string dir = testing::TempDir();
  const std::string raw = dir + "last.raw", png = dir + "last.png";
  ASSERT_EQ(Record({"--config", config.path(), "--seed", "3", "--frames", "40", "--raw", raw,
                    "--png", png}),
            0);
  const std::vector<uint8_t> video = FileBytes(raw);
  ASSERT_EQ(video.size(), 40 * kRawFrameBytes);
  const ReadBack back = Read(FileBytes(png));
  ASSERT_EQ(back.colourType, PNG_COLOR_TYPE_PALETTE);
  size_t lit = 0;
  for (size_t i = 0; i < back.indices.size(); ++i) {
    const platform::Rgb& c = back.palette.at(back.indices[i]);
    const uint8_t* expected = &video[39 * kRawFrameBytes + 3 * i];
    ASSERT_TRUE(c.r == expected[0] && c.g == expected[1] && c.b == expected[2]) << "pixel " << i;
    lit += back.indices[i] != 0;
  }
  EXPECT_GT(lit, 1000u);  // a busy frame, not a black one
}

TEST(PngPicture, ARecordingCutShortLeavesNoPicture) {
  const test_support::TempConfig config({20, 100, 30, 100, 20, 30, 10, 10, 20, 20, 100, 0, 5, 50});
  const std::string dir = testing::TempDir();
  const std::string created = dir + "cut-new.png", old = dir + "cut-old.png";
  std::remove(created.c_str());
  std::ofstream(old) << "keep";
  for (const std::string& png : {created, old}) {
    EXPECT_EQ(Record({"--config", config.path(), "--seed", "3", "--frames", "5", "--raw",
                      "/dev/full", "--png", png}),
              kExitOutput);
  }
  EXPECT_EQ(access(created.c_str(), F_OK), -1) << "the picture was left behind";
  const std::vector<uint8_t> kept = FileBytes(old);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep");
}

}  // namespace
}  // namespace recorder
