// The page's address: seed and frame count in their ranges, the query decoded as a browser
// decodes a form's, the settings list turned into the file that the show then reads by its own
// rules, and the notes of the status line, which echo a value only in part. Also the JSON answers
// that the page's script parses.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_parser.h"
#include "programs/web/page_address.h"
#include "programs/web/page_script.h"

namespace {

using Values = std::array<int16_t, config::kSettingCount>;

constexpr Values kMinimums = {1, 20, 20, 25, 1, 2, 1, 2, 1, 1, 1, 0, 0, 0};

TEST(PageAddress, SeedAndFramesOnlyInTheirRanges) {
  const std::vector<std::pair<std::string, std::optional<uint64_t>>> seeds = {
      {"0", 0},
      {"42", 42},
      {"18446744073709551615", UINT64_MAX},
      {"00000000000000000042", 42},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"000000000000000000042", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {" 1", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, seed] : seeds)
    EXPECT_EQ(programs::ParsePageSeed(text), seed) << text;

  const std::vector<std::pair<std::string, std::optional<int>>> frames = {
      {"1", 1},
      {"80", 80},
      {"1000000", 1000000},
      {"0000001", 1},
      {"0", std::nullopt},
      {"1000001", std::nullopt},
      {"9999999", std::nullopt},
      {"00000001", std::nullopt},
      {"-5", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, count] : frames)
    EXPECT_EQ(programs::ParsePageFrames(text), count) << text;
}

TEST(PageAddress, QueryDecodedAsTheBrowserDoes) {
  const programs::PageAddress a =
      programs::ReadPageAddress("?se%65d=%34%32&frames=80&seed=7&other");
  EXPECT_EQ(a.seed, 42u);  // the first of two
  EXPECT_EQ(a.frames, 80);
  EXPECT_FALSE(a.settings);
  EXPECT_TRUE(a.notes.empty());

  // '+' is a blank, which no seed holds; a '%' without two hexadecimal digits stays a '%'.
  const programs::PageAddress b = programs::ReadPageAddress("seed=+5&frames=%8");
  EXPECT_FALSE(b.seed);
  EXPECT_EQ(b.frames, 0);
  ASSERT_EQ(b.notes.size(), 2u);
  EXPECT_EQ(b.notes[0],
            "seed=+5 ignored: a seed is a whole number from 0 to 18446744073709551615.");
  EXPECT_EQ(b.notes[1], "frames=%8 ignored: a frame count is a whole number from 1 to 1000000.");

  const programs::PageAddress none = programs::ReadPageAddress("");
  EXPECT_FALSE(none.seed);
  EXPECT_EQ(none.frames, 0);
  EXPECT_FALSE(none.settings);
  EXPECT_TRUE(none.notes.empty());
}

TEST(PageAddress, LongValueEchoedOnlyInPart) {
  const std::string digits(5000, '7');
  const programs::PageAddress a =
      programs::ReadPageAddress("seed=" + digits + "&settings=" + digits);
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0], "seed=" + digits.substr(0, programs::kEchoLimit) +
                            "... (5000 characters) ignored: a seed is a whole number from 0 to "
                            "18446744073709551615.");
  for (const std::string& note : a.notes)
    EXPECT_LT(note.size(), 200u) << note;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += text;
  return out;
}

struct ListCase {
  std::string list;
  int malformed;
  Values used;       // when none is malformed
  std::string note;  // a part of the status line's note; empty: none
};

TEST(PageAddress, SettingsListReadAsTheFileReadsIt) {
  const std::string issue = "20,100,60,100,8,14,8,6,1,1,100,2,4,30";
  const std::vector<ListCase> cases = {
      {issue, 0, {20, 100, 60, 100, 8, 14, 8, 6, 1, 1, 100, 2, 4, 30}, ""},
      // The file's own ways with numbers: hexadecimal, signs, 16 bits, clamping, blanks around.
      {"$14,65541,-$10,500,%208%20,+2,8,6,1,1,100,2,4,30",
       0,
       {20, 20, 20, 100, 8, 2, 8, 6, 1, 1, 100, 2, 4, 30},
       ""},
      {"", 0, kMinimums, "settings=: 0 of the 14 values given"},
      {"14,60", 0, {14, 60, 20, 25, 1, 2, 1, 2, 1, 1, 1, 0, 0, 0}, "2 of the 14 values given"},
      {issue + ",7,x",
       0,
       {20, 100, 60, 100, 8, 14, 8, 6, 1, 1, 100, 2, 4, 30},
       "16 values given; only the first 14 count"},
      {"14,60,12.5,90", 3, {}, "value 3 (fuseTime) is not a whole number"},
      {"14,,55", 2, {}, "value 2 (sparkLife) is no number"},
      {"14,2147483648", 2, {}, "is too large"},
      // A line end inside a value makes it no file of other lines: it is one malformed value.
      {"14,5%0D%0A7,55", 2, {}, "more than one number"},
      {"14,9%1A5,55", 2, {}, "more than one number"},
      // A list counts by its first kSettingsListLimit bytes, decoded, however long it is.
      {std::string(20000, '7'),
       1,
       {},
       "only the first 16384 characters of the list count; value 1"},
      {"14," + Repeat("%31", 20000), 2, {}, "count; value 2 (sparkLife) is too large"},
      {Repeat("1,", 13) + std::string(20000, '0'),
       0,
       {1, 20, 20, 25, 1, 2, 1, 2, 1, 1, 1, 1, 1, 0},
       "count; value 14 ends there"},
      {Repeat("1,", 10000), 0, {1, 20, 20, 25, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1}, "count; 8193 values"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list.substr(0, 64));
    const programs::PageAddress address = programs::ReadPageAddress("settings=" + c.list);
    ASSERT_TRUE(address.settings);
    const programs::SettingsList& list = *address.settings;
    EXPECT_EQ(list.malformed, c.malformed);
    if (c.note.empty()) {
      EXPECT_TRUE(address.notes.empty());
    } else {
      ASSERT_EQ(address.notes.size(), 1u);
      EXPECT_NE(address.notes[0].find(c.note), std::string::npos) << address.notes[0];
    }
    // What the show reads from the file the page writes.
    config::ByteStream in(list.file);
    config::Settings read{};
    const config::ReadOutcome outcome = config::ParseSettings(in, read);
    if (c.malformed == 0) {
      ASSERT_EQ(outcome.error, 0);
      for (int n = 1; n <= config::kSettingCount; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        EXPECT_EQ(read.Field(n), c.used[i]) << "setting " << n;
        EXPECT_EQ(list.used[i], c.used[i]) << "setting " << n;
      }
    } else {
      EXPECT_EQ(outcome.error, config::kMalformedNumber);
    }
  }
}

TEST(PageScript, AnswersAreJsonOfPrintableAscii) {
  const std::string table = programs::SettingsTableJson();
  EXPECT_TRUE(table.starts_with(
      "[{\"name\":\"shellCount\",\"minimum\":1,\"maximum\":20,\"label\":\"Shells in the air\""))
      << table;
  for (const config::SettingRange& range : config::kSettingRanges) {
    std::string name = "\"name\":\"";
    name.append(range.name).push_back('"');
    EXPECT_NE(table.find(name), std::string::npos) << range.name;
  }

  const programs::PageAddress address =
      programs::ReadPageAddress("seed=18446744073709551615&frames=80&settings=1,2");
  EXPECT_EQ(programs::PageAddressJson(address),
            "{\"seed\":\"18446744073709551615\",\"frames\":80,\"settings\":{\"count\":2,"
            "\"malformed\":0,\"used\":[1,20,20,25,1,2,1,2,1,1,1,0,0,0],\"texts\":[\"1\",\"2\"],"
            "\"note\":\"settings=: 2 of "
            "the 14 values given; the rest read as 0, which makes them the lowest of their "
            "ranges.\"},\"notes\":[\"settings=: 2 of the 14 values given; the rest read as 0, "
            "which makes them the lowest of their ranges.\"]}");

  // Quotes, backslashes, control bytes and bytes above 127 of an echoed value are escaped.
  const programs::PageAddress odd = programs::ReadPageAddress("frames=%22%5C%0A%FF");
  const std::string json = programs::PageAddressJson(odd);
  EXPECT_NE(json.find("frames=%22%5C%0A%FF ignored"), std::string::npos) << json;
  const programs::PageAddress raw = programs::ReadPageAddress("frames=\"\\\n\xff");
  EXPECT_NE(programs::PageAddressJson(raw).find("frames=\\\"\\\\\\u000a\\u00ff ignored"),
            std::string::npos)
      << programs::PageAddressJson(raw);

  // The banner's light cyan is written as ANSI 96; black, blue and white are 30, 34 and 97.
  const std::string colors = programs::TextColorsJson();
  EXPECT_TRUE(colors.starts_with("{\"30\":\"#000000\",\"34\":\"#0000aa\",")) << colors;
  EXPECT_NE(colors.find(",\"96\":\"#55ffff\","), std::string::npos) << colors;
  EXPECT_TRUE(colors.ends_with(",\"97\":\"#ffffff\"}")) << colors;

  EXPECT_EQ(programs::SettingFieldJson(1, "65541"),
            "{\"valid\":true,\"used\":5,\"note\":\"kept in 16 bits as 5\"}");
  EXPECT_EQ(programs::SettingsListJson(programs::ReadSettingsList("1,x"), "kept"),
            "{\"count\":2,\"malformed\":2,\"used\":null,\"texts\":[\"1\",\"x\"],\"note\":\"kept: "
            "value 2 (sparkLife) is "
            "not a whole number: the file takes digits with an optional sign, or $ and "
            "hexadecimal digits. The show stops on it, as on such a file.\"}");
}

}  // namespace
