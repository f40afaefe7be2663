// A setting's text judged by the file's rules (the page's form), held against the reader itself:
// a text is valid exactly when a file holding it on its setting's line reads without an error,
// and the value the page says the show uses is the one the reader gives. The file that the page
// writes for a list of texts reads back as those texts, and a text that is not valid stops the
// reader on its own line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/setting_text.h"
#include "config/settings.h"
#include "config/settings_parser.h"

namespace {

struct Read {
  config::ReadOutcome outcome;
  config::Settings settings;
};

Read ReadFile(std::string_view bytes) {
  config::ByteStream in(bytes);
  Read read{};
  read.outcome = config::ParseSettings(in, read.settings);
  return read;
}

// A file of fourteen lines of "0" but for line n, which holds `text` as it is.
std::string FileWithLine(int n, std::string_view text) {
  std::string file;
  for (int i = 1; i <= config::kSettingCount; ++i) {
    file += i == n ? std::string(text) : "0";
    file += "\r\n";
  }
  return file;
}

struct TextCase {
  int n;
  std::string text;
  bool valid;
  int used;
  std::string note;  // a part of the note beside the field; empty: no note at all
};

TEST(SettingText, JudgedAsTheFileReadsIt) {
  const std::string long32 = std::string(32, '0') + "7";  // only the first 32 characters count
  const std::vector<TextCase> cases = {
      // Written as used.
      {1, "14", true, 14, ""},
      {1, " \t7 ", true, 7, ""},
      {1, "+7", true, 7, ""},
      {1, "$14", true, 20, ""},
      {12, "-0", true, 0, ""},
      // Read, then kept in 16 bits and clamped.
      {1, "65541", true, 5, "kept in 16 bits as 5"},
      {1, "32768", true, 1, "kept in 16 bits as -32768; below 1..20: the show uses 1"},
      {1, "2147483647", true, 1, "kept in 16 bits as -1; below 1..20"},
      {1, "$FFFFFFFF", true, 1, "below 1..20: the show uses 1"},
      {1, "-$10", true, 1, "below 1..20"},
      {3, "500", true, 100, "above 20..100: the show uses 100"},
      {12, "-5", true, 0, "below 0..50: the show uses 0"},
      {14, long32, true, 0, "only its first 32 characters count: it reads as 0"},
      // What the file cannot hold.
      {1, "1e3", false, 0, "not a whole number"},
      {1, "1e-0", false, 0, "not a whole number"},
      {1, "12.5", false, 0, "not a whole number"},
      {1, "0x10", false, 0, "not a whole number"},
      {1, "+-1", false, 0, "not a whole number"},
      {1, "$-1", false, 0, "not a whole number"},
      {1, "$", false, 0, "not a whole number"},
      {1, "2147483648", false, 0, "too large: the file holds at most 2147483647"},
      {1, "-2147483648", false, 0, "too large"},
      {1, "$100000000", false, 0, "too large: the file holds at most $FFFFFFFF"},
      {1, "", false, 0, "no number"},
      {1, " \r\n", false, 0, "no number"},
      {1, "1 2", false, 0, "more than one number"},
      {1, "5\r\n7", false, 0, "more than one number"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("setting " + std::to_string(c.n) + ", text \"" + c.text + "\"");
    const config::SettingText judged = config::JudgeSettingText(c.n, c.text);
    const std::string note = config::SettingTextNote(c.n, judged);
    EXPECT_EQ(judged.valid, c.valid);
    if (c.note.empty()) {
      EXPECT_EQ(note, "");
    } else {
      EXPECT_NE(note.find(c.note), std::string::npos) << note;
    }
    // The reader, given the text on the setting's line, agrees. Texts with a blank inside are
    // more than one token, which the page refuses although the file would read the first.
    const Read read = ReadFile(FileWithLine(c.n, c.text));
    if (c.valid) {
      EXPECT_EQ(read.outcome.error, 0);
      EXPECT_EQ(read.settings.Field(c.n), c.used);
      EXPECT_EQ(judged.used, c.used);
    } else if (c.note.find("more than one") == std::string::npos && !judged.token.empty()) {
      EXPECT_EQ(read.outcome.error, config::kMalformedNumber);
    }
  }
}

TEST(SettingText, FileOfTextsReadsBackAsThem) {
  const std::vector<std::string_view> texts = {"20", "100", "60", "100", "8",  "14", "8",
                                               "6",  "1",   "1",  "100", "$2", "4",  "30"};
  const std::string file = config::SettingsFileText(texts);
  // CR LF lines, each with its setting's name and range behind the number.
  EXPECT_EQ(file.substr(0, 27), "20    shellCount 1..20\r\n100");
  EXPECT_EQ(file.find('\n'), file.find('\r') + 1);
  const Read read = ReadFile(file);
  ASSERT_EQ(read.outcome.error, 0);
  for (int n = 1; n <= config::kSettingCount; ++n) {
    EXPECT_EQ(read.settings.Field(n),
              config::JudgeSettingText(n, texts[static_cast<size_t>(n - 1)]).used);
  }
}

TEST(SettingText, TextThatCannotBeReadStopsTheReaderOnItsOwnLine) {
  // A line end inside a text would move the settings after it into other lines, a blank would
  // let the file read part of it, and an end-of-file mark would end the file: each stays one
  // malformed token on its own line. So does a blank past the 32 characters that count, where
  // the file would read the number in front of it.
  const std::string past = std::string(32, '0') + " 5";
  for (const std::string_view bad : {"5\r\n7", "1 2", "",
                                     "9\x1a"
                                     "5",
                                     "12.5", past.c_str()}) {
    SCOPED_TRACE(std::string(bad));
    const std::vector<std::string_view> texts = {"10", bad, "60"};
    const std::string file = config::SettingsFileText(texts);
    const Read read = ReadFile(file);
    EXPECT_EQ(read.outcome.error, config::kMalformedNumber);
    const size_t line2 = file.find("\r\n") + 2;
    EXPECT_EQ(read.outcome.place.offset, line2);
  }
}

}  // namespace
