// The recorder run in process: its command line, the effective settings, the raw video and the
// GIF read back, and the failures of its outputs.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/palette.h"
#include "platform/screen.h"
#include "recorder/gif_animation.h"
#include "recorder/options.h"
#include "recorder/progress.h"
#include "recorder/raw_video.h"
#include "recorder/recorder.h"
#include "support/recorder_run.h"
#include "support/show_runner.h"

#if defined(PELMORIX_TEST_GIFLIB)  // giflib reads the GIF back; a cross build has none
#include <gif_lib.h>
#endif

namespace {

// 640 × 480 = 307200 palette indices make one screen. The cast comes first so that the product is
// worked out as size_t.
constexpr size_t kPixels = static_cast<size_t>(platform::kScreenWidth) * platform::kScreenHeight;

using test_support::MemoryStream;
using test_support::Outcome;
using test_support::Record;

// A file that cannot be opened gives an empty string, not a failure, so callers check the size of
// what they get before they compare it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the path is handed to the recorder. A name used before is overwritten.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The text with each time of the progress line (minutes, a colon, two digits of seconds) read
// as "T".
std::string TimesAsT(const std::string& text) {
  // False past the end of the text, so the look ahead at end + 1 and end + 2 needs no bounds
  // checks of its own.
  const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (digit(end))
      ++end;
    // A run of digits counts as a time only with a colon and two digits after it: in "frame 10 of
    // 250, 0:04 elapsed" the 10 and the 250 stay and 0:04 becomes T. Only minutes and seconds are
    // taken together; 1:01:07 would read as T:07.
    if (end > i && end < text.size() && text[end] == ':' && digit(end + 1) && digit(end + 2)) {
      out += 'T';
      i = end + 3;
    } else if (end > i) {
      out.append(text, i, end - i);
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// A configuration file of fourteen values, one a line.
std::string ConfigFile(const std::string& name, const std::vector<int>& values) {
  // The order of the values gives them their meaning: the twelfth, index 11, is frameDelay, as the
  // output of --settings lists them.
  std::string text;
  for (int v : values)
    text += std::to_string(v) + "\r\n";
  return WriteFile(name, text);
}

// Launches at once, big bursts, every slot: a busy screen within a few frames.
const std::vector<int> kBusy = {20, 100, 30, 100, 20, 30, 10, 10, 20, 20, 100, 0, 5, 50};
const std::string kUsageLine = std::string(recorder::kUsage) + "\n";

// Each case compares the whole of standard error, so a second complaint or a missing usage line
// fails as surely as a wrong text.
TEST(RecorderArguments, EveryBadArgumentSaysWhatWasWrongThenTheUsageLineAndExitCode2) {
  // A valid configuration, so that in the cases naming it the arguments are the only thing to
  // complain about.
  const std::string config = ConfigFile("bad-args.cfg", kBusy);
  struct Case {
    std::vector<std::string> args;
    std::string what;
  };
  const std::string seedRange = " in 0..18446744073709551615";
  const std::string framesRange = " in 1..1000000";
  // Two messages part the bad numbers: text that is not all digits is "not a plain decimal
  // number", while digits outside the range are "not in" it. 18446744073709551616 is one past the
  // largest 64-bit seed, and 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32
  // bits. The cases with --settings and --help show that a bad number is refused even when nothing
  // would be recorded.
  const std::vector<Case> cases = {
      {{}, "nothing to record: give --raw FILE, --gif FILE or --png FILE"},  // nothing to write
      {{"--frames", "5"}, "nothing to record: give --raw FILE, --gif FILE or --png FILE"},
      {{"--config", config, "--seed", "1"},
       "nothing to record: give --raw FILE, --gif FILE or --png FILE"},
      {{"--bogus", "--raw", "/dev/null"}, "unknown option '--bogus'"},
      {{"-r", "/dev/null"}, "unknown option '-r'"},
      {{"--raw", "/dev/null", "-ab"}, "unknown option '-ab'"},  // not the argument before it
      {{"--raw", "/dev/null", "extra"}, "unexpected argument 'extra'"},
      {{"--raw"}, "--raw needs a value"},
      {{"--raw", ""}, "--raw: the file name is empty"},
      {{"--gif", ""}, "--gif: the file name is empty"},
      {{"--png", ""}, "--png: the file name is empty"},
      {{"--config", "", "--settings"}, "--config: the file name is empty"},
      {{"--raw", "-", "--gif", "-"}, "--raw and --gif cannot both go to standard output ('-')"},
      {{"--png", "-", "--raw", "x", "--gif", "-"},
       "--gif and --png cannot both go to standard output ('-')"},
      {{"--raw", "/dev/null", "--seed"}, "--seed needs a value"},
      {{"--raw", "/dev/null", "--seed", ""},
       "--seed: '' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "-1"},
       "--seed: '-1' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "+1"},
       "--seed: '+1' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", " 1"},
       "--seed: ' 1' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "1 "},
       "--seed: '1 ' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "0x10"},
       "--seed: '0x10' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "1e3"},
       "--seed: '1e3' is not a plain decimal number" + seedRange},
      {{"--raw", "/dev/null", "--seed", "18446744073709551616"},
       "--seed: 18446744073709551616 is not" + seedRange},
      {{"--raw", "/dev/null", "--seed", "99999999999999999999"},
       "--seed: 99999999999999999999 is not" + seedRange},
      {{"--raw", "/dev/null", "--seed", "184467440737095516150"},
       "--seed: 184467440737095516150 is not" + seedRange},
      {{"--raw", "/dev/null", "--frames", "0"}, "--frames: 0 is not" + framesRange},
      {{"--raw", "/dev/null", "--frames", "1000001"}, "--frames: 1000001 is not" + framesRange},
      {{"--raw", "/dev/null", "--frames", "-5"},
       "--frames: '-5' is not a plain decimal number" + framesRange},
      {{"--raw", "/dev/null", "--frames", "ten"},
       "--frames: 'ten' is not a plain decimal number" + framesRange},
      {{"--raw", "/dev/null", "--frames", "4294967297"},
       "--frames: 4294967297 is not" + framesRange},
      {{"--raw", "/dev/null", "--frames=", "--seed", "1"},
       "--frames: '' is not a plain decimal number" + framesRange},
      {{"--settings", "--frames", "x"},
       "--frames: 'x' is not a plain decimal number" + framesRange},
      {{"--help", "--seed", "x"}, "--seed: 'x' is not a plain decimal number" + seedRange},
      {{"--settings=yes"}, "--settings takes no value"},
  };
  for (const Case& c : cases) {
    // Only a label for failures. The brackets make an empty argument or one with a space visible.
    std::string joined;
    for (const auto& a : c.args)
      joined += " [" + a + "]";
    const Outcome o = Record(c.args);
    EXPECT_EQ(o.exitCode, 2) << joined;
    EXPECT_EQ(o.err, "pelmorix-record: " + c.what + "\n" + kUsageLine) << joined;
    EXPECT_EQ(o.out, "") << joined;
  }
}

TEST(RecorderArguments, NumbersAtTheEdgesOfTheirRanges) {
  const std::string config = ConfigFile("edges.cfg", kBusy);
  // The smallest seed, the largest, and one whose leading zeros must not count against its range.
  for (const std::string seed : {"0", "18446744073709551615", "00000000000000000000000042"}) {
    const Outcome o = Record({"--config", config, "--seed", seed, "--frames", "1", "--raw", "-"});
    EXPECT_EQ(o.exitCode, 0) << seed << o.err;
    EXPECT_EQ(o.out.size(), recorder::kRawFrameBytes) << seed;
    EXPECT_EQ(o.err, "") << seed;  // a given seed is not written out
  }
  // Parsed without being run, since a million frames would take far too long to record. The
  // strings live in an array of their own because argv needs writable characters and a null
  // pointer at its end. This also covers the form with "=".
  const recorder::Options options = *[] {
    std::string a[] = {"x", "--seed=18446744073709551615", "--frames=1000000", "--gif=a.gif"};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(), nullptr};
    return recorder::ParseOptions(4, argv);
  }();
  EXPECT_EQ(options.seed, 18446744073709551615ULL);
  EXPECT_EQ(options.frames, 1000000);
  EXPECT_EQ(options.gifPath, "a.gif");
}

TEST(RecorderArguments, HelpGoesToStandardOutput) {
  const Outcome o = Record({"--help"});
  EXPECT_EQ(o.exitCode, 0);
  // rfind with position 0 looks only at the start of the text, so this asks whether the output
  // begins with the usage line. Other tests here use the same idiom.
  EXPECT_EQ(o.out.rfind(kUsageLine, 0), 0u);
  EXPECT_NE(o.out.find("--frames N"), std::string::npos);
  EXPECT_EQ(o.err, "");
}

// The last five lines of the output are worked out from the clamped values, not from those in the
// file. In these cases gravityEvery is 11 less gravity, so 5 gives 6, and each odds value is 101
// less its chance: dudChance 5 gives 96, and multiColorChance 0 gives 101.
TEST(RecorderSettings, FileValuesClampedThenTheDerivedOdds) {
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  // In the second case 65636 wraps to 65636 - 65536 = 100, and $FFFF wraps to -1, which is raised
  // to the lowest maxSparks, 25. In the third the byte 1A ends the file, so the 50 after it is not
  // read and the missing values, read as 0, are raised to their own minimum. That literal is split
  // because "\x1a50" would be taken as one long hexadecimal escape.
  const Case cases[] = {
      {"in range", "12\r\n60\r\n60\r\n80\r\n6\r\n18\r\n6\r\n5\r\n5\r\n15\r\n10\r\n2\r\n4\r\n20\r\n",
       "shellCount 12\nsparkLife 60\nfuseTime 60\nmaxSparks 80\nburstPower 6\nlaunchSpeed 18\n"
       "sparkScale 6\ngravity 5\ndudChance 5\nflashChance 15\nlaunchChance 10\nframeDelay 2\n"
       "whiteTime 4\nmultiColorChance 20\n"
       "gravityEvery 6\ndudOdds 96\nflashOdds 86\nlaunchOdds 91\nmultiColorOdds 81\n"},
      {"every value clamped, low and high, hexadecimal and a 16-bit wrap",
       "0\r\n1000\r\n-5\r\n$FFFF\r\n21\r\n1\r\n11\r\n1\r\n0\r\n101\r\n65636\r\n-1\r\n51\r\n-"
       "100\r\n",
       "shellCount 1\nsparkLife 100\nfuseTime 20\nmaxSparks 25\nburstPower 20\nlaunchSpeed 2\n"
       "sparkScale 10\ngravity 2\ndudChance 1\nflashChance 100\nlaunchChance 100\nframeDelay 0\n"
       "whiteTime 50\nmultiColorChance 0\n"
       "gravityEvery 9\ndudOdds 100\nflashOdds 1\nlaunchOdds 1\nmultiColorOdds 101\n"},
      {"the file ends early: the rest read as 0",
       "20\r\n100\r\n\x1a"
       "50\n",
       "shellCount 20\nsparkLife 100\nfuseTime 20\nmaxSparks 25\nburstPower 1\nlaunchSpeed 2\n"
       "sparkScale 1\ngravity 2\ndudChance 1\nflashChance 1\nlaunchChance 1\nframeDelay 0\n"
       "whiteTime 0\nmultiColorChance 0\n"
       "gravityEvery 9\ndudOdds 100\nflashOdds 100\nlaunchOdds 100\nmultiColorOdds 101\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = Record({"--config", WriteFile("settings.cfg", c.file), "--settings"});
    EXPECT_EQ(o.exitCode, 0) << c.what;
    EXPECT_EQ(o.out, c.expected) << c.what;
    EXPECT_EQ(o.err, "") << c.what;  // no seed is drawn for the settings alone
  }
}

// The exit code tells the failures apart: 1 for a file that cannot be read, a directory included,
// and 106 for a value that is not a number.
TEST(RecorderSettings, ConfigurationFailuresEndAsTheShowDoesWithTheMessageOnStandardError) {
  struct Case {
    const char* what;
    std::string path;
    int exitCode;
    std::string messageStart;
  };
  const Case cases[] = {
      {"missing", testing::TempDir() + "no-such.cfg", 1, "Cannot read Config file.\n"},
      {"a directory", testing::TempDir(), 1, "Cannot read Config file.\n"},
      {"malformed", WriteFile("malformed.cfg", "12\r\n6x0\r\n"), 106, "Runtime error 106 at "},
  };
  for (const Case& c : cases) {
    // Both ways of using the configuration must fail alike, and before a byte reaches standard
    // output.
    for (const char* output : {"--settings", "--raw"}) {
      std::vector<std::string> args = {"--config", c.path, output};
      // --settings stands alone, but --raw needs its value, and the frame count keeps the run
      // short.
      if (std::string(output) == "--raw") args.insert(args.end(), {"-", "--frames", "1"});
      const Outcome o = Record(args);
      EXPECT_EQ(o.exitCode, c.exitCode) << c.what << " " << output;
      EXPECT_EQ(o.err.rfind(c.messageStart, 0), 0u) << c.what << ": " << o.err;
      EXPECT_EQ(o.out, "") << c.what << " " << output;
    }
  }
  // The error report is the whole message: one line.
  const Outcome o = Record({"--config", WriteFile("malformed.cfg", "12\r\n6x0\r\n"), "--settings"});
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
}

// The palette index of each colour of the palette, by the colour's code: every channel of the
// palette is one of 00, 55, AA and FF, two bits each.
int ChannelCode(uint8_t v) {
  // Any other level gives -1, which callers must test before they build an index from the codes.
  return v == 0x00 ? 0 : v == 0x55 ? 1 : v == 0xAA ? 2 : v == 0xFF ? 3 : -1;
}
// Three channels of two bits make 64 codes, red highest: AA, 55, 00 is 2 × 16 + 1 × 4 + 0 = 36.
// Codes that no palette colour has stay at -1. The palette itself must hold only the four levels,
// since its codes are used as indices unchecked.
std::array<int, 64> IndexByColourCode() {
  std::array<int, 64> index;
  index.fill(-1);
  for (int c = 0; c < platform::kColorCount; ++c) {
    const platform::Rgb& k = platform::kPalette[static_cast<size_t>(c)];
    index[static_cast<size_t>(ChannelCode(k.r) * 16 + ChannelCode(k.g) * 4 + ChannelCode(k.b))] = c;
  }
  return index;
}

// The raw blocks of `raw` as palette indices; fails on any colour outside the palette.
std::vector<std::vector<uint8_t>> RawToIndices(const std::string& raw) {
  static const std::array<int, 64> kIndex = IndexByColourCode();
  std::vector<std::vector<uint8_t>> frames;
  // Only whole blocks are read. A partial block at the end is dropped without a word, so callers
  // check the byte count or the number of frames.
  for (size_t at = 0; at + recorder::kRawFrameBytes <= raw.size(); at += recorder::kRawFrameBytes) {
    std::vector<uint8_t> frame(kPixels);
    for (size_t p = 0; p < kPixels; ++p) {
      const auto* rgb = reinterpret_cast<const uint8_t*>(&raw[at + 3 * p]);
      const int r = ChannelCode(rgb[0]), g = ChannelCode(rgb[1]), b = ChannelCode(rgb[2]);
      const int index =
          r < 0 || g < 0 || b < 0 ? -1 : kIndex[static_cast<size_t>(r * 16 + g * 4 + b)];
      EXPECT_GE(index, 0) << "frame " << frames.size() + 1 << " pixel " << p;
      // Stops at the first foreign colour, or one bad frame could report hundreds of thousands of
      // pixels. The caller then finds too few frames and ends its test.
      if (index < 0) return frames;
      frame[p] = static_cast<uint8_t>(index);
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

TEST(RecorderRaw, EachBlockIsTheShowsScreenAfterThatManyFramesInPaletteColours) {
  const std::string config = ConfigFile("raw.cfg", kBusy);
  const Outcome o = Record({"--config", config, "--seed", "7", "--frames", "40", "--raw", "-"});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  ASSERT_EQ(o.out.size(), 40 * recorder::kRawFrameBytes);
  const auto frames = RawToIndices(o.out);
  ASSERT_EQ(frames.size(), 40u);

  // The same show, stepped directly.
  test_support::HeadlessShow show(kBusy, 7);
  std::set<int> colours;
  for (const auto& frame : frames) {
    // The show steps before the comparison, so the first block is the screen after one frame and
    // not the empty screen before it.
    show.Frame();
    // One comparison covers the whole screen because the rows of pixels lie one after another in
    // memory.
    ASSERT_EQ(std::memcmp(frame.data(), &show.screen().pixels[0][0], kPixels), 0);
    colours.insert(frame.begin(), frame.end());
  }
  // Guards against a hollow pass, in which both sides agree only because hardly anything was
  // drawn.
  EXPECT_GE(colours.size(), 8u) << "the show should be well under way";
}

// The kept RGB frame renewed where the screen changed equals the screen converted whole, at the
// edges of the compared chunks and of the rows too, and pixels outside the dirty spans are left.
TEST(RecorderRaw, AFrameRenewedWhereItChangedEqualsTheScreenConvertedWhole) {
  auto screen = std::make_unique<platform::Screen>();
  screen->Clear();
  // The indices that the kept RGB frame was made from. UpdateRgb gets both, and both carry over
  // from one pixel to the next, so an error left by one step shows up in later ones.
  std::vector<uint8_t> indices(&screen->pixels[0][0], &screen->pixels[0][0] + kPixels);
  std::vector<uint8_t> kept(recorder::kRawFrameBytes), whole(recorder::kRawFrameBytes);
  recorder::ScreenToRgb(*screen, kept.data());
  // The whole screen has just been converted. With the marks cleared, each update below has only
  // the mark of its own pixel to go by.
  screen->ClearDirty();
  // x values 15, 16 and 31 lie at the edges of groups of 16, 624 = 39 × 16 starts the last such
  // group of a row, and 0 and 639 are the ends of the row. The last entry changes the pixel at
  // 15,3 a second time.
  const struct {
    int x, y;
    uint8_t color;
  } pixels[] = {{0, 0, 15},     {15, 3, 4},    {16, 3, 12},   {31, 9, 2}, {639, 0, 9},
                {639, 479, 14}, {624, 200, 1}, {320, 240, 7}, {15, 3, 0}};
  for (const auto& p : pixels) {
    screen->pixels[p.y][p.x] = p.color;
    // The mark must come after the previous ClearDirty and before UpdateRgb, which looks only at
    // marked spans. Both corners are inclusive, so one pixel is given twice.
    screen->MarkDirty(p.x, p.y, p.x, p.y);
    recorder::UpdateRgb(*screen, indices.data(), kept.data());
    screen->ClearDirty();
    recorder::ScreenToRgb(*screen, whole.data());
    ASSERT_TRUE(kept == whole) << "after the pixel at " << p.x << "," << p.y;
  }
  // A change the screen did not mark is not looked for.
  screen->pixels[100][100] = 5;
  recorder::UpdateRgb(*screen, indices.data(), kept.data());
  // Byte 3 × (100 × 640 + 100) = 192300 is the red of the unmarked pixel, still as it was.
  EXPECT_EQ(kept[3 * (100 * 640 + 100)], 0);
}

TEST(RecorderRaw, OneSeedOneRecordingOtherSeedOtherRecording) {
  const std::string config = ConfigFile("seeds.cfg", kBusy);
  // Both runs with seed 123 write the same path. That works because the bytes are returned before
  // the next run overwrites the file, so the test does not compare a file with itself.
  auto raw = [&](const char* seed) {
    const std::string path = testing::TempDir() + "seed-" + seed + ".raw";
    const Outcome o = Record({"--config", config, "--seed", seed, "--frames", "30", "--raw", path});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    return ReadFile(path);
  };
  const std::string first = raw("123");
  // Without this, two recordings that came out empty would count as equal.
  ASSERT_EQ(first.size(), 30 * recorder::kRawFrameBytes);
  // EXPECT_TRUE on the comparison keeps a failure from printing both recordings, about 27 MB each.
  EXPECT_TRUE(raw("123") == first);
  EXPECT_FALSE(raw("124") == first);
}

TEST(RecorderRaw, WithoutASeedTheClockChoosesOneAndItIsTold) {
  const std::string config = ConfigFile("clock.cfg", kBusy);
  const Outcome first = Record({"--config", config, "--frames", "30", "--raw", "-"});
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.err.rfind("seed ", 0), 0u) << first.err;
  ASSERT_EQ(first.err.back(), '\n');
  // Drops the five characters of "seed " and the newline: "seed 42\n" has 8 characters, so 8 - 6 =
  // 2 are taken from position 5. The checks above make sure that both are there.
  const std::string seed = first.err.substr(5, first.err.size() - 6);
  const Outcome again =
      Record({"--config", config, "--seed", seed, "--frames", "30", "--raw", "-"});
  EXPECT_TRUE(again.out == first.out);
  // Relies on the clock giving another value by the time of this run.
  const Outcome other = Record({"--config", config, "--frames", "30", "--raw", "-"});
  EXPECT_NE(other.err, first.err);
}

#if defined(PELMORIX_TEST_GIFLIB)
// The GIF read back: every image put over the ones before, as a viewer shows it.
struct GifReadBack {
  // Each entry is the whole screen after that image, not the image alone. The rectangles and
  // delays have the same indices.
  std::vector<std::vector<uint8_t>> frames;
  std::vector<recorder::Rect> rects;
  std::vector<int> delays;
  bool loops = false;
  std::vector<platform::Rgb> palette;
};

// Problems are recorded as test failures but reading goes on where it can. Only a file that does
// not open returns at once, with everything empty, so callers check the frame count first.
GifReadBack ReadGif(const std::string& path) {
  GifReadBack back;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (gif == nullptr) return back;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  EXPECT_EQ(gif->SWidth, platform::kScreenWidth);
  EXPECT_EQ(gif->SHeight, platform::kScreenHeight);
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      back.palette.push_back({c.Red, c.Green, c.Blue});
    }
  }
  // Kept from image to image, since a later image covers only part of the screen. The zeros do not
  // show as long as the first image covers everything, which the caller checks.
  std::vector<uint8_t> canvas(kPixels, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    // With one palette for the whole file, the pixels are the screen's own indices and can be
    // compared directly with those of the raw video.
    EXPECT_EQ(d.ColorMap, nullptr) << "image " << i << " has its own palette";
    for (int b = 0; b < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& e = image.ExtensionBlocks[b];
      // giflib keeps the name of the application extension and its data as two successive blocks,
      // so the name counts only if another block follows.
      if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
          std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0 && b + 1 < image.ExtensionBlockCount) {
        const ExtensionBlock& data = image.ExtensionBlocks[b + 1];
        // The data is the sub-block number 1 and then a 16-bit repeat count, low byte first. A
        // count of 0 means to repeat forever.
        back.loops =
            data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
      }
    }
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    // The rows below are copied whole, which is right only if no index is transparent and lets the
    // earlier picture show through.
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
    back.delays.push_back(control.DelayTime);
    for (int y = 0; y < d.Height; ++y) {
      // The two sides have different row lengths: a canvas row is the full screen width, a row of
      // the image only d.Width pixels.
      std::memcpy(&canvas[static_cast<size_t>(d.Top + y) * platform::kScreenWidth + d.Left],
                  &image.RasterBits[static_cast<size_t>(y) * d.Width],
                  static_cast<size_t>(d.Width));
    }
    back.frames.push_back(canvas);
    // Rect holds inclusive corners, hence the - 1: an image at left 5 and 10 pixels wide ends at
    // 14.
    back.rects.push_back({d.Left, d.Top, d.Left + d.Width - 1, d.Top + d.Height - 1});
  }
  DGifCloseFile(gif, &error);
  return back;
}

TEST(RecorderGif, ReadBackItIsTheRawVideoFrameByFrame) {
  // frameDelay 0 is shown as 2 hundredths; 7 as 7.
  for (const int frameDelay : {0, 7}) {
    std::vector<int> settings = kBusy;
    settings[11] = frameDelay;
    // Few slots launching rarely: some frames change nothing at all.
    if (frameDelay == 7) settings = {2, 30, 20, 30, 5, 20, 4, 6, 20, 20, 8, 7, 2, 30};
    const std::string config = ConfigFile("gif.cfg", settings);
    const std::string gifPath = testing::TempDir() + "show.gif";
    const std::string rawPath = testing::TempDir() + "show.raw";
    // One run writes both files, so they show the same frames and any difference comes from the
    // GIF.
    const Outcome o = Record(
        {"--config", config, "--seed", "5", "--frames", "120", "--gif", gifPath, "--raw", rawPath});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto raw = RawToIndices(ReadFile(rawPath));
    ASSERT_EQ(raw.size(), 120u);

    const GifReadBack gif = ReadGif(gifPath);
    ASSERT_EQ(gif.frames.size(), 120u);
    EXPECT_TRUE(gif.loops);
    ASSERT_EQ(gif.palette.size(), 16u);
    for (size_t c = 0; c < 16; ++c) {
      EXPECT_EQ(gif.palette[c].r, platform::kPalette[c].r) << c;
      EXPECT_EQ(gif.palette[c].g, platform::kPalette[c].g) << c;
      EXPECT_EQ(gif.palette[c].b, platform::kPalette[c].b) << c;
    }
    // The first image has no earlier one to build on and so must cover the whole screen.
    EXPECT_EQ(gif.rects[0], (recorder::Rect{0, 0, 639, 479}));
    int unchanged = 0;
    for (size_t k = 0; k < raw.size(); ++k) {
      ASSERT_TRUE(gif.frames[k] == raw[k]) << "frame " << k + 1;
      EXPECT_EQ(gif.delays[k], frameDelay == 0 ? 2 : 7);
      if (k == 0) continue;
      // Each later image is exactly the changed rectangle.
      recorder::Rect changed{};
      // The expected rectangle is worked out from the raw video, independently of what the GIF
      // holds.
      if (recorder::ChangedRect(raw[k - 1].data(), raw[k].data(), changed)) {
        EXPECT_EQ(gif.rects[k], changed) << "frame " << k + 1;
      } else {
        // An unchanged frame still has an image, of the single pixel at 0,0, which carries the
        // frame's delay. Leaving it out would shorten the animation and shift every later index.
        EXPECT_EQ(gif.rects[k], (recorder::Rect{0, 0, 0, 0})) << "frame " << k + 1;
        ++unchanged;
      }
    }
    if (frameDelay == 7) {
      // Makes sure that the sparse settings did produce unchanged frames, or the branch for them
      // would go untested.
      EXPECT_GT(unchanged, 0);
    }
  }
}

#endif  // PELMORIX_TEST_GIFLIB

TEST(RecorderGif, ChangedRectIsTheSmallestRectangleOfTheDifferences) {
  std::vector<uint8_t> before(kPixels, 3), now(kPixels, 3);
  recorder::Rect r{};
  EXPECT_FALSE(recorder::ChangedRect(before.data(), now.data(), r));
  auto at = [&](int x, int y) -> uint8_t& {
    return now[static_cast<size_t>(y) * platform::kScreenWidth + x];
  };
  // The very last pixel, so a search that stops one row or column early finds nothing.
  at(639, 479) = 4;
  ASSERT_TRUE(recorder::ChangedRect(before.data(), now.data(), r));
  EXPECT_EQ(r, (recorder::Rect{639, 479, 639, 479}));
  at(5, 100) = 4;
  at(600, 10) = 4;
  ASSERT_TRUE(recorder::ChangedRect(before.data(), now.data(), r));
  // The sides come from different pixels: left from 5,100, top from 600,10, right and bottom from
  // 639,479.
  EXPECT_EQ(r, (recorder::Rect{5, 10, 639, 479}));
  now = before;
  at(0, 0) = 1;
  at(0, 2) = 1;
  ASSERT_TRUE(recorder::ChangedRect(before.data(), now.data(), r));
  // Row 1 is unchanged but lies between two changed rows, so it belongs to the rectangle.
  EXPECT_EQ(r, (recorder::Rect{0, 0, 0, 2}));
}

TEST(RecorderOutputs, AnOutputThatFailsIsToldAndEndsWithExitCode3) {
  const std::string config = ConfigFile("fail.cfg", kBusy);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // /dev/full opens but refuses every write, so those cases fail while writing; the missing
  // directory and the directory given as a file fail on creation. The messages are only the starts
  // of the lines, because the rest names a path or the system's reason.
  const Case cases[] = {
      {{"--raw", "/dev/full"}, "pelmorix-record: cannot write /dev/full: "},
      {{"--gif", "/dev/full"}, "pelmorix-record: cannot write /dev/full: "},
      {{"--raw", "/dev/null", "--gif", "/dev/full"}, "pelmorix-record: cannot write /dev/full: "},
      {{"--raw", testing::TempDir() + "no/such/dir.raw"}, "pelmorix-record: cannot create "},
      {{"--gif", testing::TempDir()}, "pelmorix-record: cannot create "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--config", config, "--seed", "1", "--frames", "20"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = Record(args);
    EXPECT_EQ(o.exitCode, recorder::kExitOutput) << c.args[1];
    EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
    // One line for the whole run, although 20 frames were asked for.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST(RecorderOutputs, StandardOutputThatFailsIsToldToo) {
  const std::string config = ConfigFile("fail-stdout.cfg", kBusy);
  // This descriptor takes the place of standard output in RunRecorder, so "-" leads to a device
  // that is always full.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  MemoryStream err;
  for (const char* output : {"--raw", "--gif", "--settings"}) {
    std::string a[] = {"pelmorix-record", "--config", config, "--seed", "1", output, "-"};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(),
                    a[4].data(), a[5].data(), a[6].data(), nullptr};
    // --settings takes no value, so its argument count stops before the "-" that is still in the
    // array.
    const int argc = std::string(output) == "--settings" ? 6 : 7;
    EXPECT_EQ(recorder::RunRecorder(argc, argv, {full, err.fd(), false}), recorder::kExitOutput)
        << output;
  }
  close(full);
  // The stream gathers the messages of all three runs, so each must add exactly one line.
  EXPECT_EQ(err.Contents(),
            "pelmorix-record: cannot write standard output: No space left on device\n"
            "pelmorix-record: cannot write standard output: No space left on device\n"
            "pelmorix-record: cannot write standard output: No space left on device\n");
}

TEST(RecorderOutputs, ProgressOnlyOnATerminalAndOnlyForALongRecording) {
  const std::string config = ConfigFile("progress.cfg", kBusy);
  struct Case {
    const char* frames;
    bool terminal;
    bool shown;
  };
  // 250 frames are the fewest that show progress: 249 on a terminal show none, nor do 250 without
  // one.
  for (const Case& c :
       {Case{"250", true, true}, Case{"249", true, false}, Case{"250", false, false}}) {
    std::string a[] = {"pelmorix-record", "--config", config,  "--seed",   "1",
                       "--frames",        c.frames,   "--raw", "/dev/null"};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                    a[5].data(), a[6].data(), a[7].data(), a[8].data(), nullptr};
    MemoryStream out, err;
    ASSERT_EQ(recorder::RunRecorder(9, argv, {out.fd(), err.fd(), c.terminal}), 0);
    const std::string text = err.Contents();
    if (!c.shown) {
      EXPECT_EQ(text, "") << c.frames << " " << c.terminal;
      continue;
    }
    // Every tenth frame, each line erased to its end; then the line cleared: back to its start
    // and erased to its end. The times (M:SS) depend on the machine and read as "T" here.
    std::string expected;
    // Frames 10, 20 and so on to 250 give 25 updates. Each starts with a carriage return, so it
    // overwrites the line before.
    for (int k = 10; k <= 250; k += 10)
      expected += "\rframe " + std::to_string(k) + " of 250, T elapsed, about T left\x1b[K";
    EXPECT_EQ(TimesAsT(text), expected + "\r\x1b[K") << text;
  }
}

TEST(RecorderOutputs, ProgressTellsTheTimeTakenAndTheTimeLeftAtThatPace) {
  using std::chrono::milliseconds;
  struct Case {
    int done, total;
    milliseconds elapsed;
    const char* line;
  };
  // The time left is elapsed × (total - done) / done: 400 ms × 240 / 10 = 9.6 s, shown as 0:10.
  // The time elapsed is cut to whole seconds instead, so 59999 ms is 0:59. Hours appear only when
  // needed: 11 ms × 999997 / 3 is about 3666.7 s, shown as 1:01:07. With every frame done, nothing
  // is left.
  for (const Case& c : {
           Case{10, 250, milliseconds(400), "frame 10 of 250, 0:00 elapsed, about 0:10 left"},
           Case{100, 400, milliseconds(59999), "frame 100 of 400, 0:59 elapsed, about 3:00 left"},
           Case{1, 1000000, milliseconds(1), "frame 1 of 1000000, 0:00 elapsed, about 16:40 left"},
           Case{3, 1000000, milliseconds(11),
                "frame 3 of 1000000, 0:00 elapsed, about 1:01:07 left"},
           Case{500, 500, milliseconds(3723000),
                "frame 500 of 500, 1:02:03 elapsed, about 0:00 left"},
       }) {
    EXPECT_EQ(recorder::ProgressLine(c.done, c.total, c.elapsed), c.line);
  }
}

}  // namespace
