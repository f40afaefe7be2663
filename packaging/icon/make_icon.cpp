// make_icon: the application icons, cut from a frame of the show.
//
// The build pipes a short recording (pelmorix-record --raw -) into this tool. It keeps the last
// frame, crops a square around a burst and writes one PNG for each icon size, opaque RGBA:
//
//   make_icon [--name NAME] [--window-icon SOURCE] FRAMES X Y SIDE OUTDIR SIZE...
//
// FRAMES is how many frames the recording must hold (a shorter one means the recorder failed),
// X Y SIDE the square in screen pixels, OUTDIR/NAME-SIZE.png the outputs (NAME: pelmorix).
// --window-icon also writes the square at its own size as the C++ source SOURCE, the window's
// icon (src/platform/sdl/window_icon.h): the palette index of each pixel. Sizes above SIDE
// repeat each pixel (whole multiples of SIDE stay crisp); sizes below it keep the brightest pixel
// of each block, so a spark on the black sky survives the shrink in its own colour. Every pixel of
// every icon is a pixel of the show. Messages go to standard error; any failure exits 1.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/palette.h"

namespace {

// One frame of raw video: 640 x 480 pixels of 8-bit RGB, rows top to bottom.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kFrameBytes = static_cast<size_t>(kWidth) * kHeight * 3;

struct Square {
  int x, y, side;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "make_icon: %s\n", message.c_str());
  std::exit(1);
}

long ParseNumber(const char* text, long min, long max, const char* what) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < min || value > max) {
    Fail(std::string("bad ") + what + ": " + text);
  }
  return value;
}

// The last of exactly `frames` frames on standard input.
std::vector<uint8_t> ReadLastFrame(long frames) {
  std::vector<uint8_t> frame(kFrameBytes);
  long count = 0;
  for (;;) {
    const size_t n = std::fread(frame.data(), 1, kFrameBytes, stdin);
    if (n == kFrameBytes) {
      ++count;
      continue;
    }
    if (n != 0 || std::ferror(stdin)) Fail("the recording ends inside a frame");
    break;
  }
  if (count != frames) {
    Fail("the recording holds " + std::to_string(count) + " frames, not " + std::to_string(frames));
  }
  return frame;
}

int Brightness(const uint8_t* rgb) {
  return 2 * rgb[0] + 5 * rgb[1] + rgb[2];
}

// The square scaled to size x size pixels of RGB. Output pixel i covers source pixels
// [i * side / size, (i + 1) * side / size), at least one of them.
std::vector<uint8_t> Scale(const std::vector<uint8_t>& frame, Square square, int size) {
  std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 3);
  auto first = [&](int i) { return i * square.side / size; };
  for (int row = 0; row < size; ++row) {
    const int y0 = first(row), y1 = std::max(first(row + 1), y0 + 1);
    for (int col = 0; col < size; ++col) {
      const int x0 = first(col), x1 = std::max(first(col + 1), x0 + 1);
      const uint8_t* best = nullptr;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const uint8_t* p =
              &frame[(static_cast<size_t>(square.y + y) * kWidth + square.x + x) * 3];
          if (best == nullptr || Brightness(p) > Brightness(best)) best = p;
        }
      }
      std::memcpy(&icon[(static_cast<size_t>(row) * size + col) * 3], best, 3);
    }
  }
  return icon;
}

void WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail("cannot create " + path + ": " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) Fail("out of memory");
  if (setjmp(png_jmpbuf(png))) Fail("cannot write " + path);
  png_init_io(png, file);
  // Opaque RGBA: Windows takes an icon's PNG images as 32 bits a pixel (one of RGB showed with
  // red and blue swapped under wine).
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < size; ++row) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * 4, 0xFF);
    for (int col = 0; col < size; ++col)
      std::memcpy(&rgba[static_cast<size_t>(col) * 4],
                  &rgb[(static_cast<size_t>(row) * size + col) * 3], 3);
    png_write_row(png, rgba.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) Fail("cannot write " + path + ": " + std::strerror(errno));
}

// The square at its own size as the window icon's source: each pixel's palette index, a
// hexadecimal digit, one row a line.
void WriteWindowIcon(const std::string& path, const std::vector<uint8_t>& rgb, int side) {
  std::string rows;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const auto same = [&](const platform::Rgb& c) {
      return c.r == rgb[i] && c.g == rgb[i + 1] && c.b == rgb[i + 2];
    };
    const auto* colour = std::find_if(platform::kPalette.begin(), platform::kPalette.end(), same);
    if (colour == platform::kPalette.end())
      Fail("a pixel of the square is not a colour of the show");
    rows += "0123456789abcdef"[colour - platform::kPalette.begin()];
    if ((i / 3 + 1) % static_cast<size_t>(side) == 0) rows += '\n';
  }
  const std::string source =
      "// The window's icon: the square of the show's frame that the application icons show\n"
      "// (packaging/icon/), at its own size, one row a line, each pixel its palette index. "
      "Written by\n"
      "// make_icon (cmake --build BUILD --target renew_icons), not by hand; "
      "package.test_icons_desktop\n"
      "// holds it to the recorder's frame.\n"
      "#include \"platform/sdl/window_icon.h\"\n"
      "\n"
      "namespace platform {\n"
      "\n"
      "const int kWindowIconSide = " +
      std::to_string(side) +
      ";\n"
      "const std::string_view kWindowIconPixels = R\"(\n" +
      rows +
      ")\";\n"
      "\n"
      "}  // namespace platform\n";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) Fail("cannot create " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(source.data(), 1, source.size(), file) == source.size();
  if (std::fclose(file) != 0 || !written)
    Fail("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  std::string name = "pelmorix", windowIcon;
  for (;;) {
    if (argc > 2 && std::strcmp(argv[1], "--name") == 0) {
      name = argv[2];
    } else if (argc > 2 && std::strcmp(argv[1], "--window-icon") == 0) {
      windowIcon = argv[2];
    } else {
      break;
    }
    argv += 2;
    argc -= 2;
  }
  if (argc < 7)
    Fail("usage: make_icon [--name NAME] [--window-icon SOURCE] FRAMES X Y SIDE OUTDIR SIZE...");
  const long frames = ParseNumber(argv[1], 1, 1000000, "frame count");
  Square square;
  square.side = static_cast<int>(ParseNumber(argv[4], 1, kHeight, "side"));
  square.x = static_cast<int>(ParseNumber(argv[2], 0, kWidth - square.side, "x"));
  square.y = static_cast<int>(ParseNumber(argv[3], 0, kHeight - square.side, "y"));
  const std::string outdir = argv[5];

  const std::vector<uint8_t> frame = ReadLastFrame(frames);
  if (!windowIcon.empty())
    WriteWindowIcon(windowIcon, Scale(frame, square, square.side), square.side);
  for (int i = 6; i < argc; ++i) {
    const int size = static_cast<int>(ParseNumber(argv[i], 1, 1024, "icon size"));
    WritePng(outdir + "/" + name + "-" + std::to_string(size) + ".png", Scale(frame, square, size),
             size);
  }
  return 0;
}
