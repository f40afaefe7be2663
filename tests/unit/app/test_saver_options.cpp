// The screensaver's command line, where it draws and which configuration file it reads.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/saver_config_path.h"
#include "app/saver_options.h"

namespace {

using app::DrawTarget;

// An id is decimal, or hexadecimal after 0x or 0X. Zero, a sign, a trailing blank and a bare
// prefix all give nullopt rather than a partial value.
TEST(SaverOptions, WindowIds) {
  struct Case {
    std::string_view text;
    std::optional<unsigned long> id;
  };
  // The largest id taken is 4294967295, 2^32 - 1; one more is refused in either base, even where
  // unsigned long has 64 bits. A leading zero does not mean octal: "077" is 77, not 63.
  for (const Case& c :
       {Case{"4194311", 4194311}, Case{"0x400007", 0x400007}, Case{"0XABCdef", 0xabcdef},
        Case{"4294967295", 4294967295UL}, Case{"0xffffffff", 0xffffffffUL},
        Case{"4294967296", std::nullopt}, Case{"0x100000000", std::nullopt},
        Case{"0", std::nullopt}, Case{"0x0", std::nullopt}, Case{"0x", std::nullopt},
        Case{"", std::nullopt}, Case{"-5", std::nullopt}, Case{"+5", std::nullopt},
        Case{"12 ", std::nullopt}, Case{"0x12g", std::nullopt}, Case{"077", 77}}) {
    EXPECT_EQ(app::ParseWindowId(c.text), c.id) << c.text;
  }
}

// Options take one dash or two, and a value comes either as the next argument or after '='. Only
// the first '=' splits, so "-config=b=c.cfg" names the file b=c.cfg. A repeated option keeps its
// last value: 5, then 6, leaves 6.
TEST(SaverOptions, CommandLines) {
  struct Case {
    std::vector<std::string_view> args;
    bool root;
    std::optional<unsigned long> windowId;
    std::string configPath;
  };
  for (const Case& c : {
           Case{{}, false, std::nullopt, ""},
           Case{{"-root"}, true, std::nullopt, ""},
           Case{{"--root"}, true, std::nullopt, ""},
           Case{{"-window-id", "0x400001"}, false, 0x400001, ""},
           Case{{"--window-id=77"}, false, 77, ""},
           Case{{"-window-id", "5", "-window-id", "6"}, false, 6, ""},
           Case{{"--config", "a.cfg", "-root"}, true, std::nullopt, "a.cfg"},
           Case{{"-config=b=c.cfg"}, false, std::nullopt, "b=c.cfg"},
       }) {
    const app::SaverCommandLine line = app::ParseSaverOptions(c.args);
    // An assertion that stops the test, because the lines below dereference options, which is
    // empty when parsing fails.
    ASSERT_TRUE(line.options) << line.problem;
    EXPECT_EQ(line.options->root, c.root);
    EXPECT_EQ(line.options->windowId, c.windowId);
    EXPECT_EQ(line.options->configPath, c.configPath);
  }
  // Help and version are flags within the parsed options, not problems, so the caller has to look
  // at them itself.
  EXPECT_TRUE(app::ParseSaverOptions({"--help"}).options->help);
  EXPECT_TRUE(app::ParseSaverOptions({"-h"}).options->help);
  EXPECT_TRUE(app::ParseSaverOptions({"-version"}).options->version);
}

// Each failure leaves options empty and puts the message in problem. The message names a known
// option with a single dash even when it was typed with two, as "--config" shows.
TEST(SaverOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view problem;
  };
  // A missing value and an empty one are told apart: "--config" needs a value, while "--config="
  // needs a file name. A lone "-" counts as an argument, not as an unknown option.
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
           Case{{"-window-id", "9", "-root"},
                "-root and -window-id name two different windows: give one"},
       }) {
    const app::SaverCommandLine line = app::ParseSaverOptions(c.args);
    EXPECT_FALSE(line.options) << c.problem;
    EXPECT_EQ(line.problem, c.problem);
  }
}

// The order of choice is the window id from the command line, then the daemon's window, then the
// root window, then a window of its own. An empty daemon value counts as unset, and "junk" there
// does no harm once an id was given.
TEST(SaverOptions, WhereItDraws) {
  app::SaverOptions none, root, given;
  root.root = true;
  given.windowId = 0x500001;
  struct Case {
    const app::SaverOptions* options;
    const char* daemonWindow;
    DrawTarget::Kind kind;
    unsigned long id;
  };
  for (const Case& c :
       {Case{&none, nullptr, DrawTarget::kOwnWindow, 0}, Case{&none, "", DrawTarget::kOwnWindow, 0},
        Case{&none, "0x600002", DrawTarget::kGivenWindow, 0x600002},
        Case{&root, nullptr, DrawTarget::kRootWindow, 0},
        Case{&root, "0x600002", DrawTarget::kGivenWindow, 0x600002},
        Case{&given, "0x600002", DrawTarget::kGivenWindow, 0x500001},
        Case{&given, "junk", DrawTarget::kGivenWindow, 0x500001}}) {
    // Filled beforehand so that the check below shows ChooseTarget clearing the text of an earlier
    // problem.
    std::string problem = "left over";
    const DrawTarget target = app::ChooseTarget(*c.options, c.daemonWindow, problem);
    EXPECT_EQ(target.kind, c.kind) << (c.daemonWindow ? c.daemonWindow : "unset");
    EXPECT_EQ(target.windowId, c.id);
    EXPECT_EQ(problem, "");
  }
  // A malformed daemon window is reported even with -root, which does not need it to find a
  // window.
  std::string problem;
  app::ChooseTarget(root, "0x", problem);
  EXPECT_EQ(problem, "XSCREENSAVER_WINDOW holds '0x', not a window id");
}

// A given path wins without being looked for: my.cfg is not in its case's set of existing files.
// An absolute XDG directory without the file leads straight to the one beside the program,
// skipping HOME; an empty or relative one counts as unset.
TEST(SaverConfigPath, GivenThenTheUsersOwnThenBesideTheProgram) {
  struct Case {
    std::string given;
    const char* xdg;
    const char* home;
    std::set<std::string> existing;
    std::string expected;
  };
  // The last resort, returned whether or not it exists; no case lists it among the existing files.
  const std::string beside = "/opt/pelmorix/bin/pelmorix.cfg";
  const std::string program = "/opt/pelmorix/bin/pelmorix-saver";
  for (const Case& c : {
           Case{"my.cfg", "/x", "/h", {"/x/pelmorix/pelmorix.cfg"}, "my.cfg"},
           Case{"", "/x", "/h", {"/x/pelmorix/pelmorix.cfg"}, "/x/pelmorix/pelmorix.cfg"},
           Case{"", "/x/", "/h", {"/x/pelmorix/pelmorix.cfg"}, "/x/pelmorix/pelmorix.cfg"},
           Case{"", "/x", "/h", {"/h/.config/pelmorix/pelmorix.cfg"}, beside},
           Case{"",
                nullptr,
                "/h",
                {"/h/.config/pelmorix/pelmorix.cfg"},
                "/h/.config/pelmorix/pelmorix.cfg"},
           Case{"",
                "",
                "/h/",
                {"/h/.config/pelmorix/pelmorix.cfg"},
                "/h/.config/pelmorix/pelmorix.cfg"},
           Case{"",
                "rel",
                "/h",
                {"/h/.config/pelmorix/pelmorix.cfg"},
                "/h/.config/pelmorix/pelmorix.cfg"},
           Case{"", nullptr, "/h", {}, beside},
           Case{"", nullptr, nullptr, {"/.config/pelmorix/pelmorix.cfg"}, beside},
           Case{"", nullptr, "", {"/.config/pelmorix/pelmorix.cfg"}, beside},
       }) {
    // Stands in for the file system, so the result depends on the case's set alone. It matches
    // whole strings, so a doubled slash from "/x/" or "/h/" would miss.
    const auto exists = [&](const std::string& path) { return c.existing.count(path) > 0; };
    EXPECT_EQ(app::SaverConfigPath(c.given, c.xdg, c.home, program, exists), c.expected)
        << (c.xdg ? c.xdg : "unset") << " " << (c.home ? c.home : "unset");
  }
}

}  // namespace
