// The screensaver's command line and where it draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "programs/saver_options.h"

namespace {

using programs::DrawTarget;

// An id is a nonzero number of at most 32 bits that uses up the whole text: 4294967295 passes and
// 4294967296 does not. Signs, blanks and trailing letters are refused. A leading zero does not
// mean octal, so "077" is 77 and not 63.
TEST(SaverOptions, WindowIds) {
  struct Case {
    std::string_view text;
    std::optional<unsigned long> id;
  };
  for (const Case& c :
       {Case{"4194311", 4194311}, Case{"0x400007", 0x400007}, Case{"0XABCdef", 0xabcdef},
        Case{"4294967295", 4294967295UL}, Case{"0xffffffff", 0xffffffffUL},
        Case{"4294967296", std::nullopt}, Case{"0x100000000", std::nullopt},
        Case{"0", std::nullopt}, Case{"0x0", std::nullopt}, Case{"0x", std::nullopt},
        Case{"", std::nullopt}, Case{"-5", std::nullopt}, Case{"+5", std::nullopt},
        Case{"12 ", std::nullopt}, Case{"0x12g", std::nullopt}, Case{"077", 77}}) {
    EXPECT_EQ(programs::ParseWindowId(c.text), c.id) << c.text;
  }
}

TEST(SaverOptions, CommandLines) {
  // `root` and `windowId` are separate results: the parser records both when both are given and
  // leaves the choice between them to ChooseTarget.
  struct Case {
    std::vector<std::string_view> args;
    bool root;
    std::optional<unsigned long> windowId;
    std::string configPath;
  };
  // A value is split off at the first '=' only, so "-config=b=c.cfg" names the file "b=c.cfg".
  // When an option is repeated the last one counts, as with 5 and then 6.
  for (const Case& c : {
           Case{{}, false, std::nullopt, ""},
           Case{{"-root"}, true, std::nullopt, ""},
           Case{{"--root"}, true, std::nullopt, ""},
           Case{{"-window-id", "0x400001"}, false, 0x400001, ""},
           Case{{"--window-id=77"}, false, 77, ""},
           Case{{"-window-id", "5", "-window-id", "6"}, false, 6, ""},
           Case{{"--config", "a.cfg", "-root"}, true, std::nullopt, "a.cfg"},
           Case{{"-config=b=c.cfg"}, false, std::nullopt, "b=c.cfg"},
           // xscreensaver's settings dialog gives both for its preview: the window id wins.
           Case{{"--root", "--window-id", "0x200C9C"}, true, 0x200C9C, ""},
           Case{{"-window-id", "9", "-root"}, true, 9, ""},
       }) {
    const programs::SaverCommandLine line = programs::ParseSaverOptions(c.args);
    // `options` is empty when parsing failed, so this must stay an ASSERT: the lines below
    // dereference it.
    ASSERT_TRUE(line.options) << line.problem;
    EXPECT_EQ(line.options->root, c.root);
    EXPECT_EQ(line.options->windowId, c.windowId);
    EXPECT_EQ(line.options->configPath, c.configPath);
  }
  EXPECT_TRUE(programs::ParseSaverOptions({"--help"}).options->help);
  EXPECT_TRUE(programs::ParseSaverOptions({"-h"}).options->help);
  EXPECT_TRUE(programs::ParseSaverOptions({"-version"}).options->version);
  EXPECT_TRUE(programs::ParseSaverOptions({"--settings"}).options->settings);
}

// Each setting is an option, one dash or two, its value after a blank or '='; the value is read
// as the file reads a number and kept in 16 bits, the range applied later with the file's.
TEST(SaverOptions, SettingsAsOptions) {
  // `setting` counts from 1, while `overrides` is indexed from 0. Gravity, setting 8, is therefore
  // found at overrides[7].
  struct Case {
    std::vector<std::string_view> args;
    int setting;  // 1..14
    int16_t value;
  };
  // '$' marks hexadecimal, so "$14" is 20. Only the low 16 bits are kept, read as signed: 65541 is
  // 65536 + 5 and gives 5, and 2147483647 is 0x7FFFFFFF, whose low half 0xFFFF gives -1. The value
  // 101 passes although the range for that setting ends at 100, since no range is applied at this
  // stage.
  for (const Case& c : {
           Case{{"--shell-count", "5"}, 1, 5},
           Case{{"-spark-life=99"}, 2, 99},
           Case{{"--fuse-time", "-3"}, 3, -3},
           Case{{"--max-sparks", "+40"}, 4, 40},
           Case{{"--burst-power", "$14"}, 5, 20},
           Case{{"--launch-speed", "65541"}, 6, 5},
           Case{{"--spark-scale", "-$1"}, 7, -1},
           Case{{"--gravity", "2147483647"}, 8, -1},
           Case{{"--dud-chance", "$FFFFFFFF"}, 9, -1},
           Case{{"--flash-chance", "0"}, 10, 0},
           Case{{"--launch-chance", "100"}, 11, 100},
           Case{{"--frame-delay", "0"}, 12, 0},
           Case{{"--white-time", "50"}, 13, 50},
           Case{{"--multi-color-chance", "101"}, 14, 101},
       }) {
    const programs::SaverCommandLine line = programs::ParseSaverOptions(c.args);
    ASSERT_TRUE(line.options) << line.problem;
    // Going through every setting, not just the one named, also catches an option that writes into
    // another setting's slot.
    for (int n = 1; n <= config::kSettingCount; ++n) {
      const std::optional<int16_t> given = line.options->overrides[static_cast<size_t>(n - 1)];
      // The value is wrapped in an optional because a plain int16_t and std::nullopt have no
      // common type for the conditional.
      EXPECT_EQ(given, n == c.setting ? std::optional<int16_t>(c.value) : std::nullopt)
          << c.args[0] << " setting " << n;
    }
  }
  // The last of one setting's options counts; others stay as given.
  const programs::SaverCommandLine line = programs::ParseSaverOptions(
      {"--shell-count", "3", "--gravity", "9", "--shell-count=4", "-root"});
  ASSERT_TRUE(line.options) << line.problem;
  // The first slot holds 4 from the later "--shell-count=4", not the earlier 3, and the gravity
  // given between the two is kept.
  EXPECT_EQ(line.options->overrides[0], 4);
  EXPECT_EQ(line.options->overrides[7], 9);
  EXPECT_TRUE(line.options->root);
}

TEST(SaverOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view problem;
  };
  // Known options are named with one dash however they were typed, while unknown ones are quoted
  // as typed. A missing value and an empty one are told apart: "--config" needs a value,
  // "--config=" needs a file name. The number limits sit one past what the previous test accepts:
  // 2147483648 and $100000000 fail where 2147483647 and $FFFFFFFF pass. The range in a message is
  // only a hint to the user.
  for (const Case& c : {
           Case{{"-fps"}, "unknown option '-fps'"},
           Case{{"-"}, "unexpected argument '-'"},
           Case{{"root"}, "unexpected argument 'root'"},
           Case{{"-root=1"}, "option '-root' takes no value"},
           Case{{"-window-id"}, "option '-window-id' needs a value"},
           Case{{"-window-id", "root"},
                "'root' is not a window id (decimal, or hexadecimal after 0x)"},
           Case{{"--window-id="}, "'' is not a window id (decimal, or hexadecimal after 0x)"},
           Case{{"--config"}, "option '-config' needs a value"},
           Case{{"--config="}, "option '-config' needs a file name"},
           Case{{"--shell-count"}, "option '-shell-count' needs a value"},
           Case{{"--settings=1"}, "option '-settings' takes no value"},
           Case{{"--shell-count", "12x"}, "'12x' is not a number for -shell-count (1..20)"},
           Case{{"--multi-color-chance="}, "'' is not a number for -multi-color-chance (0..100)"},
           Case{{"--frame-delay", " 2"}, "' 2' is not a number for -frame-delay (0..50)"},
           Case{{"--gravity", "2147483648"}, "'2147483648' is not a number for -gravity (2..10)"},
           Case{{"--gravity", "$100000000"}, "'$100000000' is not a number for -gravity (2..10)"},
           Case{{"--spark-life", "1.5"}, "'1.5' is not a number for -spark-life (20..100)"},
           Case{{"--sparkLife", "50"}, "unknown option '--sparkLife'"},
           // What the user typed is shown, its control bytes escaped.
           Case{{"-\x1b[2J"}, "unknown option '-\\x1b[2J'"},
           Case{{"-window-id", "1\n2"},
                "'1\\x0a2' is not a window id (decimal, or hexadecimal after 0x)"},
       }) {
    const programs::SaverCommandLine line = programs::ParseSaverOptions(c.args);
    // A failed parse leaves `options` empty, and `problem` is then the caller's only account of
    // what went wrong.
    EXPECT_FALSE(line.options) << c.problem;
    EXPECT_EQ(line.problem, c.problem);
  }
}

// The order of precedence is the window id option, then the daemon's variable, then the root
// option, and a window of its own when none of these is given.
TEST(SaverOptions, WhereItDraws) {
  programs::SaverOptions none, root, given, both;
  root.root = true;
  given.windowId = 0x500001;
  both.root = true;
  both.windowId = 0x500001;
  // `options` points at the four objects above, so they must outlive the loop. A null
  // `daemonWindow` stands for an unset variable and "" for one set to nothing; both count as no
  // window.
  struct Case {
    const programs::SaverOptions* options;
    const char* daemonWindow;
    DrawTarget::Kind kind;
    unsigned long id;
  };
  // The "junk" case shows that a bad variable is no error when the option already names a window.
  for (const Case& c :
       {Case{&none, nullptr, DrawTarget::kOwnWindow, 0}, Case{&none, "", DrawTarget::kOwnWindow, 0},
        Case{&none, "0x600002", DrawTarget::kGivenWindow, 0x600002},
        Case{&root, nullptr, DrawTarget::kRootWindow, 0},
        Case{&root, "0x600002", DrawTarget::kGivenWindow, 0x600002},
        Case{&given, "0x600002", DrawTarget::kGivenWindow, 0x500001},
        Case{&given, "junk", DrawTarget::kGivenWindow, 0x500001},
        Case{&both, nullptr, DrawTarget::kGivenWindow, 0x500001},
        Case{&both, "0x600002", DrawTarget::kGivenWindow, 0x500001}}) {
    // Starting with text in `problem` proves that ChooseTarget clears it on success, so a caller
    // may reuse the string and test it for emptiness.
    std::string problem = "left over";
    const DrawTarget target = programs::ChooseTarget(*c.options, c.daemonWindow, problem);
    EXPECT_EQ(target.kind, c.kind) << (c.daemonWindow ? c.daemonWindow : "unset");
    // For the root window and for its own window the id must be 0, so a stray id cannot be
    // mistaken for a target.
    EXPECT_EQ(target.windowId, c.id);
    EXPECT_EQ(problem, "");
  }
  struct Bad {
    const char* daemonWindow;
    std::string_view problem;
  };
  // The bytes below the blank, 0x7f and 0xff must each come out as \x and two hex digits, so a
  // carriage return is shown as \x0d.
  for (const Bad& c : {
           Bad{"0x", "XSCREENSAVER_WINDOW holds '0x', not a window id"},
           // An escape sequence in the variable would act on the terminal that shows the message.
           Bad{"\x1b]0;owned\x07",
               "XSCREENSAVER_WINDOW holds '\\x1b]0;owned\\x07', not a window id"},
           Bad{"0x1\r\x7f\xff", "XSCREENSAVER_WINDOW holds '0x1\\x0d\\x7f\\xff', not a window id"},
       }) {
    std::string problem;
    // Root is asked for here, yet the variable outranks it, so a malformed value must be reported
    // and not quietly passed over in favour of the root window. Only the message is checked, not
    // the target returned.
    programs::ChooseTarget(root, c.daemonWindow, problem);
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
