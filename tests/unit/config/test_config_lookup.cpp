// Where a program looks for its configuration file when it is given none: the user's own file
// when it exists, else the one beside the program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/config_lookup.h"

namespace {

TEST(ConfigLookup, TheUsersOwnFileThenTheOneBesideTheProgram) {
  struct Case {
    const char* xdg;
    const char* home;
    std::set<std::string> existing;
    std::string expected;
  };
  const std::string beside = "/opt/pelmorix/bin/pelmorix.cfg";
  const std::string program = "/opt/pelmorix/bin/pelmorix";
  const std::string homeFile = "/h/.config/pelmorix/pelmorix.cfg";
  for (const Case& c : {
           Case{"/x", "/h", {"/x/pelmorix/pelmorix.cfg", homeFile}, "/x/pelmorix/pelmorix.cfg"},
           Case{"/x/", "/h", {"/x/pelmorix/pelmorix.cfg"}, "/x/pelmorix/pelmorix.cfg"},
           // An absolute XDG_CONFIG_HOME is the only place looked at, even when it has no file.
           Case{"/x", "/h", {homeFile}, beside},
           Case{nullptr, "/h", {homeFile}, homeFile},
           Case{"", "/h/", {homeFile}, homeFile},
           // A relative XDG_CONFIG_HOME is ignored, and so is a relative HOME.
           Case{"rel", "/h", {homeFile, "rel/pelmorix/pelmorix.cfg"}, homeFile},
           Case{nullptr, "h", {"h/.config/pelmorix/pelmorix.cfg"}, beside},
           Case{nullptr, "/h", {}, beside},
           Case{nullptr, nullptr, {"/.config/pelmorix/pelmorix.cfg"}, beside},
           Case{nullptr, "", {"/.config/pelmorix/pelmorix.cfg"}, beside},
       }) {
    const auto exists = [&](const std::string& path) { return c.existing.count(path) > 0; };
    EXPECT_EQ(config::LookUpConfigPath(c.xdg, c.home, program, exists), c.expected)
        << (c.xdg ? c.xdg : "unset") << " " << (c.home ? c.home : "unset");
  }
}

}  // namespace
