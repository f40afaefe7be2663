// The configuration reader: how one token reads, how a whole file fills the fourteen clamped
// settings, the derived odds, where the file is looked for, and how the program ends when the file
// cannot be opened or read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "config/settings_parser.h"
#include "platform/console.h"
#include "platform/runtime.h"
#include "support/temp_config.h"

namespace {

using Values = std::array<int, config::kSettingCount>;

constexpr Values kMinimums = {1, 20, 20, 25, 1, 2, 1, 2, 1, 1, 1, 0, 0, 0};
constexpr Values kMaximums = {20, 100, 100, 100, 20, 30, 10, 10, 100, 100, 100, 50, 50, 100};
// A file of values well inside their ranges, none of them a bound, so that a value shifted into
// the wrong field or clamped by mistake shows.
constexpr Values kMiddle = {10, 50, 60, 70, 10, 15, 5, 6, 40, 45, 55, 25, 30, 35};

Values FieldsOf(const config::Settings& s) {
  Values v{};
  for (int n = 1; n <= config::kSettingCount; ++n)
    v[static_cast<size_t>(n - 1)] = s.Field(n);
  return v;
}

config::Settings SettingsOf(const Values& v) {
  config::Settings s{};
  for (int n = 1; n <= config::kSettingCount; ++n) {
    s.Field(n) = static_cast<int16_t>(v[static_cast<size_t>(n - 1)]);
  }
  return s;
}

// Each line followed by `end`.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines)
    text += line + end;
  return text;
}

std::vector<std::string> MiddleLines() {
  std::vector<std::string> lines;
  for (int v : kMiddle)
    lines.push_back(std::to_string(v));
  return lines;
}

// The middle file with line n (1..14) replaced.
std::string MiddleWithLine(int n, const std::string& line) {
  std::vector<std::string> lines = MiddleLines();
  lines[static_cast<size_t>(n - 1)] = line;
  return Join(lines);
}

Values MiddleWithValue(int n, int value) {
  Values v = kMiddle;
  v[static_cast<size_t>(n - 1)] = value;
  return v;
}

// The values given first, the rest at their minimums (read as 0 and clamped).
Values FirstThenMinimums(std::vector<int> first) {
  Values v = kMinimums;
  for (size_t i = 0; i < first.size(); ++i)
    v[i] = first[i];
  return v;
}

std::string WithoutLastLineEnd(std::string text) {
  text.resize(text.size() - 2);
  return text;
}

std::string Repeat(const std::string& line, int times) {
  return Join(std::vector<std::string>(static_cast<size_t>(times), line));
}

// The exit code with which `body` ends the program; -1 when it returns.
int ExitCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// One number, before the clamp.

TEST(ConfigNumber, TokensReadAsTheirValueOrAreMalformed) {
  struct Case {
    std::string text;
    int error;
    int value;  // the 16-bit value stored when error is 0
  };
  const std::string zeros32(32, '0');
  const Case cases[] = {
      // Plain, signed and hexadecimal values.
      {"0", 0, 0},
      {"7", 0, 7},
      {"+7", 0, 7},
      {"-5", 0, -5},
      {"-0", 0, 0},
      {"$14", 0, 20},
      {"-$10", 0, -16},
      {"+$10", 0, 16},
      {"$ff", 0, 255},
      {"$aBc", 0, 0xABC},
      {"0000000000000000000012", 0, 12},
      // The low 16 bits of the 32-bit value.
      {"32767", 0, 32767},
      {"32768", 0, -32768},
      {"65535", 0, -1},
      {"65536", 0, 0},
      {"65541", 0, 5},
      {"-32769", 0, 32767},
      {"2147483647", 0, -1},
      {"$FFFFFFFF", 0, -1},
      {"-$FFFFFFFF", 0, 1},
      {"$80000000", 0, 0},
      {"$0001FFFF", 0, -1},
      // Beyond 32 bits, or beyond 2^31 - 1 before the sign, is malformed.
      {"2147483648", 106, 0},
      {"-2147483648", 106, 0},
      {"4294967296", 106, 0},
      {"99999999999999999999", 106, 0},
      {"$100000000", 106, 0},
      // Only the first 32 characters of a token count.
      {zeros32 + "7", 0, 0},
      {zeros32 + "word", 0, 0},
      {std::string(31, '0') + "7", 0, 7},
      {std::string("$").append(29, '0').append("FF"), 0, 255},
      {std::string("$").append(31, '0').append("F"), 0, 0},
      // Blanks (codes up to 32) before the token are passed over, line ends included, and any of
      // them ends the token.
      {" \t\r\n\r\n  12", 0, 12},
      {"\x01\x0b\x0c 12", 0, 12},
      {"12\x01word", 0, 12},
      {std::string("12\0word", 7), 0, 12},
      {"12\x1a"
       "word",
       0, 12},
      // The end of the file, or code 26, before any token: 0 and no error.
      {"", 0, 0},
      {"  \r\n\t ", 0, 0},
      {"\x1a"
       "5",
       0, 0},
      {" \x1a 1.5", 0, 0},
      // Malformed tokens.
      {"12word", 106, 0},
      {"1.5", 106, 0},
      {"1.", 106, 0},
      {".5", 106, 0},
      {"1e3", 106, 0},
      {"0x10", 106, 0},
      {"5-", 106, 0},
      {"+", 106, 0},
      {"-", 106, 0},
      {"$", 106, 0},
      {"+$", 106, 0},
      {"-$ 5", 106, 0},
      {"--5", 106, 0},
      {"+-5", 106, 0},
      {"-+5", 106, 0},
      {"$-5", 106, 0},
      {"$+5", 106, 0},
      {"$$5", 106, 0},
      {"$1G", 106, 0},
      {"\xa0"
       "12",
       106, 0},  // code 160 is no blank
      {"12\x7f", 106, 0},
  };
  for (const Case& c : cases) {
    config::ByteStream in{std::string_view(c.text)};
    int16_t value = 1234;
    const config::ReadOutcome outcome = config::ReadNumber(in, value);
    EXPECT_EQ(outcome.error, c.error) << '"' << c.text << '"';
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// ---------------------------------------------------------------------------------------------
// A whole file.

struct FileCase {
  const char* what;
  std::string text;
  int error;
  Values expected;  // when error is 0
};

void ExpectParses(const FileCase& c) {
  config::ByteStream in{std::string_view(c.text)};
  config::Settings out{};
  const config::ReadOutcome outcome = config::ParseSettings(in, out);
  EXPECT_EQ(outcome.error, c.error) << c.what;
  if (c.error == 0 && outcome.error == 0) {
    EXPECT_EQ(FieldsOf(out), c.expected) << c.what;
  }
}

TEST(ConfigParse, FilesFillTheFourteenClampedFields) {
  const std::string zeros32(32, '0');
  const FileCase cases[] = {
      {"fourteen zeros", Repeat("0", 14), 0, kMinimums},
      {"an empty file", "", 0, kMinimums},
      {"fourteen 1000s", Repeat("1000", 14), 0, kMaximums},
      {"fourteen -1000s", Repeat("-1000", 14), 0, kMinimums},
      {"values inside their ranges", Join(MiddleLines()), 0, kMiddle},
      {"the last line without its line end", WithoutLastLineEnd(Join(MiddleLines())), 0, kMiddle},
      {"fewer than fourteen numbers", "10\r\n50\r\n60\r\n", 0, FirstThenMinimums({10, 50, 60})},
      // Tokens and the clamp.
      {"12, a blank, a word", MiddleWithLine(1, "12 word"), 0, MiddleWithValue(1, 12)},
      {"12 with a word right behind it", MiddleWithLine(1, "12word"), 106, {}},
      {"$14", MiddleWithLine(14, "$14"), 0, MiddleWithValue(14, 20)},
      {"+7", MiddleWithLine(13, "+7"), 0, MiddleWithValue(13, 7)},
      {"-5 in frameDelay", MiddleWithLine(12, "-5"), 0, MiddleWithValue(12, 0)},
      {"-$10 in sparkScale", MiddleWithLine(7, "-$10"), 0, MiddleWithValue(7, 1)},
      {"32768 in shellCount", MiddleWithLine(1, "32768"), 0, MiddleWithValue(1, 1)},
      {"65535 in shellCount", MiddleWithLine(1, "65535"), 0, MiddleWithValue(1, 1)},
      {"$FFFF in shellCount", MiddleWithLine(1, "$FFFF"), 0, MiddleWithValue(1, 1)},
      {"65541 in shellCount", MiddleWithLine(1, "65541"), 0, MiddleWithValue(1, 5)},
      {"32767 in shellCount", MiddleWithLine(1, "32767"), 0, MiddleWithValue(1, 20)},
      {"$FFFFFFFF in gravity", MiddleWithLine(8, "$FFFFFFFF"), 0, MiddleWithValue(8, 2)},
      {"33-character token", MiddleWithLine(5, zeros32 + "7"), 0, MiddleWithValue(5, 1)},
      {"a decimal point", MiddleWithLine(3, "1.5"), 106, {}},
      {"a malformed last number", MiddleWithLine(14, "$"), 106, {}},
      {"2147483648", MiddleWithLine(2, "2147483648"), 106, {}},
      {"$100000000", MiddleWithLine(2, "$100000000"), 106, {}},
      // Lines.
      {"blank lines between numbers", Join(MiddleLines(), "\r\n\r\n   \r\n\t\x01\r\n"), 0, kMiddle},
      {"two numbers on a line", MiddleWithLine(1, "10 99"), 0, kMiddle},
      {"a malformed second token on a line", MiddleWithLine(1, "10\t$zz 1.5"), 0, kMiddle},
      {"carriage returns alone", Join(MiddleLines(), "\r"), 0, kMiddle},
      {"line feeds alone", Join(MiddleLines(), "\n"), 0, FirstThenMinimums({10})},
      {"line feeds alone, then a malformed number", "10\n1.5\n60\n", 0, FirstThenMinimums({10})},
      {"a line feed before the carriage return", Join(MiddleLines(), "\n\r"), 0, kMiddle},
      {"lines after the fourteenth",
       Join(MiddleLines()) + "1.5 $ -\r\n\x1a"
                             "12word\r\n",
       0, kMiddle},
      {"the fourteenth line's rest", MiddleWithLine(14, "35 1.5"), 0, kMiddle},
      // Code 26 ends the file.
      {"code 26 first", std::string("\x1a").append(Join(MiddleLines())), 0, kMinimums},
      {"code 26 right behind a number", "10\r\n50\x1a\r\n60\r\n", 0, FirstThenMinimums({10, 50})},
      {"code 26 later on a number's line", "10\r\n50 junk \x1a 1.5\r\n60\r\n", 0,
       FirstThenMinimums({10, 50})},
      {"code 26 on a line of its own, then a malformed number", "10\r\n\x1a\r\n1.5\r\n", 0,
       FirstThenMinimums({10})},
  };
  for (const FileCase& c : cases)
    ExpectParses(c);
}

// Long runs of blanks, of a line's rest and of a token's rest are passed over in bulk; each run
// must end exactly at its first byte that stops it, wherever that falls in the blocks of 64 and
// 16 bytes that are tested at once.
TEST(ConfigParse, LongRunsEndAtTheirFirstStop) {
  const std::string zeros32(32, '0');
  for (size_t k = 0; k < 140; ++k) {
    std::string mixedBlanks;
    for (size_t i = 0; i < k; ++i)
      mixedBlanks += "\t \x01\x1f\0\n"[i % 6];
    const FileCase cases[] = {
        {"blanks, then a number", mixedBlanks + "12\r\n", 0, FirstThenMinimums({12})},
        {"blanks, then code 26", std::string(k, ' ') + "\x1a" + "5\r\n", 0, kMinimums},
        {"blanks, then a byte above 127", std::string(k, '\0') + "\xa0", 106, {}},
        {"a line's rest", "10 " + std::string(k, 'j') + "\r\n50", 0, FirstThenMinimums({10, 50})},
        {"a line's rest with code 26", "10 " + std::string(k, 'j') + "\x1a\r\n50", 0,
         FirstThenMinimums({10})},
        {"a line's rest of line feeds", "10 " + std::string(k, '\n') + "\r\n50", 0,
         FirstThenMinimums({10, 50})},
        {"a token's rest", zeros32 + std::string(k, '9') + " 5\r\n50", 0,
         FirstThenMinimums({1, 50})},
        {"a token's rest with code 26", zeros32 + std::string(k, '9') + "\x1a\r\n50", 0, kMinimums},
    };
    for (const FileCase& c : cases) {
      SCOPED_TRACE("run of " + std::to_string(k));
      ExpectParses(c);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The derived odds.

TEST(ConfigOdds, DerivedFromTheBottomAndTheTopOfEachRange) {
  struct Case {
    Values settings;
    int gravityEvery, dudOdds, flashOdds, launchOdds, multiColorOdds;
  };
  for (const Case& c : {Case{kMinimums, 9, 100, 100, 100, 101}, Case{kMaximums, 1, 1, 1, 1, 1}}) {
    const config::Odds odds = config::DeriveOdds(SettingsOf(c.settings));
    EXPECT_EQ(odds.gravityEvery, c.gravityEvery);
    EXPECT_EQ(odds.dudOdds, c.dudOdds);
    EXPECT_EQ(odds.flashOdds, c.flashOdds);
    EXPECT_EQ(odds.launchOdds, c.launchOdds);
    EXPECT_EQ(odds.multiColorOdds, c.multiColorOdds);
  }
}

// ---------------------------------------------------------------------------------------------
// Where the file is looked for.

TEST(ConfigPath, BesideTheProgramFile) {
  struct Case {
    const char* program;
    const char* config;
  };
  for (const Case& c : {
           Case{"/usr/local/games/pelmorix", "/usr/local/games/pelmorix.cfg"},
           Case{"/opt/show/fireworks-for-new-year", "/opt/show/pelmorix.cfg"},
           Case{"/pelmorix", "/pelmorix.cfg"},
           Case{"./bin/p", "./bin/pelmorix.cfg"},
           Case{"/odd dir/with spaces/pelmorix", "/odd dir/with spaces/pelmorix.cfg"},
           Case{"pelmorix", "pelmorix.cfg"},
           Case{"", "pelmorix.cfg"},
       }) {
    EXPECT_EQ(config::ConfigFilePath(c.program), c.config) << '"' << c.program << '"';
  }
}

// ---------------------------------------------------------------------------------------------
// ReadSettingsFrom on real files.

// A record that no file of these tests yields, to see whether the reader wrote it.
constexpr Values kSentinel = {7, 77, 77, 77, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};

// True when `console` is the run-time error report of `code` and nothing else: "Runtime error NNN
// at XXXX:XXXX." and a line end, the place in four upper-case hexadecimal digits on each side.
bool IsReport(const std::string& console, const char* code) {
  const std::string head = std::string("Runtime error ") + code + " at ";
  if (console.size() != head.size() + 11 || console.compare(0, head.size(), head) != 0) {
    return false;
  }
  const std::string place = console.substr(head.size());
  for (size_t i = 0; i < place.size(); ++i) {
    const char c = place[i];
    const bool ok = i == 4    ? c == ':'
                    : i == 9  ? c == '.'
                    : i == 10 ? c == '\n'
                              : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (!ok) return false;
  }
  return true;
}

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = config::settings;
    config::settings = SettingsOf(kSentinel);
    platform::CaptureConsole(&console_);
    platform::CaptureNotes(&notes_);
  }
  void TearDown() override {
    platform::CaptureNotes(nullptr);
    platform::CaptureConsole(nullptr);
    config::settings = saved_;
  }
  std::string Write(const std::string& text) { return file_.Write(text); }
  int Read(const std::string& path, size_t block = config::ByteStream::kBlockSize) {
    return ExitCodeOf([&] { config::ReadSettingsFrom(path, block); });
  }
  static bool Untouched() { return FieldsOf(config::settings) == kSentinel; }

  test_support::TempConfig file_;
  const std::string& dir_ = file_.dir();
  std::string console_;
  std::string notes_;  // standard error: the lines of help beside the console's
  config::Settings saved_{};
};

// The program's name, as notes begin with it.
std::string Note(const std::string& text) {
  return std::string(program_invocation_short_name) + ": " + text + "\n";
}

TEST_F(ConfigFile, AFileFillsTheSettingsSilently) {
  EXPECT_EQ(Read(Write(Join(MiddleLines()))), -1);
  EXPECT_EQ(FieldsOf(config::settings), kMiddle);
  // A file of one byte, no line end.
  EXPECT_EQ(Read(Write("7")), -1);
  EXPECT_EQ(FieldsOf(config::settings), FirstThenMinimums({7}));
  EXPECT_EQ(console_, "");
  EXPECT_EQ(notes_, "");
}

TEST_F(ConfigFile, LinesEndingInALineFeedAloneAreReadAsTheRulesSayWithAWarning) {
  const std::string warning =
      ": its lines end in a line feed alone, so only its first number was "
      "read and the other settings took their lowest values; lines must "
      "end in CR LF (carriage return, line feed)";
  struct Case {
    const char* what;
    std::string text;
    bool warned;
  };
  const Case cases[] = {
      {"line feeds alone", Join(MiddleLines(), "\n"), true},
      {"line feeds alone after a CR LF first line", "10\r\n50\n60\n", true},
      {"CR LF", Join(MiddleLines()), false},
      {"one number and a line feed", "10\n", false},
      {"one number, then blank lines of line feeds", "10\n\n \n", false},
      {"line feeds and blanks, then a number", "10\n \t\n  20\r\n", true},
      {"a line feed before the carriage return", Join(MiddleLines(), "\n\r"), false},
  };
  // Whole, and in blocks of 1 to 3 bytes, so that the line feed, the blanks behind it and the
  // next number fall on every side of a block's edge.
  for (const Case& c : cases) {
    for (size_t block : {config::ByteStream::kBlockSize, size_t{1}, size_t{2}, size_t{3}}) {
      notes_.clear();
      console_.clear();
      const std::string path = Write(c.text);
      EXPECT_EQ(Read(path, block), -1) << c.what;
      EXPECT_EQ(console_, "") << c.what;
      EXPECT_EQ(notes_, c.warned ? Note("warning: " + path + warning) : "")
          << c.what << ", blocks of " << block;
    }
  }
  EXPECT_EQ(FieldsOf(config::settings), kMiddle);  // the last case, read whole
}

// The file is read in blocks: a token or a line end that straddles a block's end reads the same.
TEST_F(ConfigFile, NumbersAndLineEndsAcrossReadBlocks) {
  for (size_t block : {size_t{1}, size_t{7}, size_t{16}, size_t{512}}) {
    for (size_t pad : {size_t{0}, block - 1, block, block + 1, 2 * block - 1}) {
      config::settings = {};
      EXPECT_EQ(Read(Write(std::string(pad, ' ') + Join(MiddleLines())), block), -1) << pad;
      EXPECT_EQ(FieldsOf(config::settings), kMiddle) << "block " << block << ", padding " << pad;
    }
    // A long first line puts the other thirteen numbers behind the first blocks.
    std::vector<std::string> lines = MiddleLines();
    lines[0] += std::string(3 * block + 5, ' ') + "junk";
    config::settings = {};
    EXPECT_EQ(Read(Write(Join(lines)), block), -1);
    EXPECT_EQ(FieldsOf(config::settings), kMiddle) << "block " << block;
  }
}

TEST_F(ConfigFile, WhatCannotBeOpenedEndsWithCannotRead) {
  const std::string fifo = dir_ + "/fifo.cfg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string dangling = dir_ + "/dangling.cfg";
  ASSERT_EQ(symlink((dir_ + "/nowhere").c_str(), dangling.c_str()), 0);
  const std::string file = Write("10\r\n");
  struct Case {
    std::string path;
    const char* why;
  };
  std::vector<Case> cases = {
      {dir_ + "/missing.cfg", "there is no such file"},
      {dir_ + "/no/such/dir/pelmorix.cfg", "there is no such file"},
      {file + "/pelmorix.cfg", "a part of the path is not a directory"},
      {dir_, "it is a directory, not a regular file"},
      {fifo, "it is not a regular file"},
      {"/dev/null", "it is not a regular file"},
      {dangling, "there is no such file"},
  };
  if (geteuid() != 0) {  // root reads whatever the permissions say
    const std::string locked = dir_ + "/locked.cfg";
    ASSERT_EQ(symlink(file.c_str(), locked.c_str()), 0);
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    cases.push_back({locked, "no permission to read it"});
  }
  for (const Case& c : cases) {
    console_.clear();
    notes_.clear();
    alarm(10);  // opening a FIFO must not wait for a writer; a hang ends the test
    EXPECT_EQ(Read(c.path), 1) << c.path;
    alarm(0);
    EXPECT_EQ(console_, "Cannot read Config file.\n") << c.path;
    EXPECT_EQ(notes_, Note("cannot read " + c.path + ": " + c.why)) << c.path;
    EXPECT_TRUE(Untouched()) << c.path;
  }
  chmod(file.c_str(), 0600);
}

TEST_F(ConfigFile, AMalformedNumberEndsWithRuntimeError106) {
  for (const std::string& text :
       {MiddleWithLine(1, "12word"), MiddleWithLine(14, "1.5"), std::string("$\r\n")}) {
    console_.clear();
    EXPECT_EQ(Read(Write(text)), 106);
    EXPECT_TRUE(IsReport(console_, "106")) << '"' << console_ << '"';
    // Nothing of the file reaches the settings, not even the numbers before the faulty one.
    EXPECT_TRUE(Untouched());
  }
}

// /proc/self/mem is a regular file whose first read fails (nothing is mapped at address 0).
TEST_F(ConfigFile, AFailingReadEndsWithTheSystemErrorNumber) {
  EXPECT_EQ(Read("/proc/self/mem"), EIO);
  EXPECT_TRUE(IsReport(console_, "005")) << '"' << console_ << '"';
  EXPECT_TRUE(Untouched());
}

// TryReadSettings reads by the same rules and says what went wrong instead of ending the program:
// it writes nothing, and leaves the record alone unless the file was read.
TEST_F(ConfigFile, TryReadSettingsTellsWhatReadingGaveAndEndsNothing) {
  const std::string good = Write(Join(MiddleLines()));
  const std::string malformed = dir_ + "/malformed.cfg";
  std::ofstream(malformed, std::ios::binary) << MiddleWithLine(3, "1.5");
  const std::string bare = dir_ + "/bare.cfg";
  std::ofstream(bare, std::ios::binary) << Join(MiddleLines(), "\n");
  struct Case {
    std::string path;
    bool read;
    Values values;
    std::string problem;  // its start; the run-time error's place follows it
  };
  const Case cases[] = {
      {good, true, kMiddle, ""},
      {bare, true, FirstThenMinimums({kMiddle[0]}),
       "warning: " + bare + ": its lines end in a line feed alone"},
      {dir_ + "/missing.cfg", false, kSentinel,
       "cannot read " + dir_ + "/missing.cfg: there is no such file"},
      {dir_, false, kSentinel, "cannot read " + dir_ + ": it is a directory, not a regular file"},
      {malformed, false, kSentinel, malformed + ": Runtime error 106 at "},
      {"/proc/self/mem", false, kSentinel, "/proc/self/mem: Runtime error 005 at "},
  };
  for (const Case& c : cases) {
    config::Settings out = SettingsOf(kSentinel);
    const config::SettingsReading reading = config::TryReadSettings(c.path, out);
    EXPECT_EQ(reading.read, c.read) << c.path;
    EXPECT_EQ(FieldsOf(out), c.values) << c.path;
    EXPECT_TRUE(reading.problem.starts_with(c.problem)) << c.path << ": " << reading.problem;
    EXPECT_EQ(reading.problem.empty(), c.problem.empty()) << c.path << ": " << reading.problem;
  }
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(console_, "");
  EXPECT_EQ(notes_, "");
}

}  // namespace
