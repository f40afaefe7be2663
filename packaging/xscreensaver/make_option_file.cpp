// make_option_file: the screensaver's option file for xscreensaver, pelmorix-saver.xml.
//
//   make_option_file SHIPPED_CFG LICENSE OUTPUT
//
// xscreensaver's settings dialog finds the file by the program's name and builds its Settings
// window from it: one control for each of the fourteen settings, over the setting's range, with
// the value of the shipped configuration file as its default. The dialog leaves a control at its
// default out of the command line and passes a changed one as the setting's option
// (--shell-count N), which replaces that one value of the file the saver reads. The names, ranges
// and labels come from the settings table (config::kSettingRanges), the arrangement (the columns,
// the words at the ends of a slider) from config/setting_controls.h, which the Windows
// screensaver's dialog shares, and the defaults from the shipped file, read by the configuration
// reader. A control with words at its ends is a slider here, one without a spin box. The
// description ends as xscreensaver's own do, "Written by NAME; YEAR.", with the copyright holder
// and year of LICENSE.
// Messages go to standard error; any failure exits 1.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "config/setting_controls.h"
#include "config/settings.h"
#include "config/settings_parser.h"

namespace {

constexpr std::string_view kDescription = R"(
Fireworks on a 640 x 480 screen in 16 colours. Shells rise from below the
screen as white pixels, split on the way, burst into coloured sparks with
short fading trails, flash white, or fizzle out as grey duds; a burst may
send a follow-up shell on. The picture is scaled by the largest whole
factor that fits the screen, with crisp square pixels.

Fourteen settings tune the show. A chance is not a percentage: a chance
of v gives odds of one in 101 - v, so 100 is always, 1 is one in a
hundred and 50 is one in 51. A setting changed here replaces that one
value of the settings file, and the others are the file's: the file
chosen here, else ~/.config/pelmorix/pelmorix.cfg when it exists, else
pelmorix.cfg beside the program. See pelmorix-saver(6).

)";

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "make_option_file: %s\n", message.c_str());
  std::exit(1);
}

// `text` inside an XML attribute's double quotes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The setting's number (1..14) in the table.
int SettingNumber(std::string_view name) {
  const int n = config::SettingNumber(name);
  if (n == 0) Fail("no setting is named " + std::string(name));
  return n;
}

// One <number> element of setting n.
std::string Number(const config::SettingControl& control, int n, int defaultValue) {
  const config::SettingRange& range = config::kSettingRanges[static_cast<size_t>(n - 1)];
  const bool slider = !control.lowLabel.empty();
  const std::string indent = "    ";
  std::string xml = indent + "<number id=\"" + std::string(range.name) + "\" type=\"" +
                    (slider ? "slider" : "spinbutton") + "\" arg=\"--" +
                    config::SettingOptionName(n) + " %\"\n";
  xml += indent + "        _label=\"" + Escaped(range.label) + "\"";
  if (slider) {
    xml += " _low-label=\"" + Escaped(control.lowLabel) + "\" _high-label=\"" +
           Escaped(control.highLabel) + "\"";
  }
  xml += "\n" + indent + "        low=\"" + std::to_string(range.minimum) + "\" high=\"" +
         std::to_string(range.maximum) + "\" default=\"" + std::to_string(defaultValue) + "\"/>\n";
  return xml;
}

// The shipped file's settings, read and clamped as the programs read them.
config::Settings ReadShipped(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(std::string("cannot open ") + path);
  config::ByteStream in(fd);
  config::Settings shipped{};
  const config::ReadOutcome read = config::ParseSettings(in, shipped);
  close(fd);
  if (read.error != 0) Fail(std::string("cannot read the settings of ") + path);
  return shipped;
}

// "Written by NAME; YEAR." from LICENSE's line "Copyright (c) YEAR NAME".
std::string WrittenBy(const char* license) {
  std::ifstream in(license);
  constexpr std::string_view kCopyright = "Copyright (c) ";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kCopyright)) continue;
    const std::string_view rest = std::string_view(line).substr(kCopyright.size());
    const size_t blank = rest.find(' ');
    if (blank == 0 || blank == std::string_view::npos) break;
    return "Written by " + std::string(rest.substr(blank + 1)) + "; " +
           std::string(rest.substr(0, blank)) + ".\n";
  }
  Fail(std::string("no line 'Copyright (c) YEAR NAME' in ") + license);
}

// The columns of controls, each setting exactly once.
std::string Columns(const config::Settings& shipped) {
  bool placed[config::kSettingCount] = {};
  std::string xml;
  for (const std::span<const config::SettingControl> column : config::kSettingColumns) {
    if (!xml.empty()) xml += "\n";
    xml += "   <vgroup>\n";
    for (size_t i = 0; i < column.size(); ++i) {
      const int n = SettingNumber(column[i].setting);
      if (placed[n - 1]) Fail("the setting " + std::string(column[i].setting) + " is placed twice");
      placed[n - 1] = true;
      if (i > 0) xml += "\n";
      xml += Number(column[i], n, shipped.Field(n));
    }
    xml += "   </vgroup>\n";
  }
  for (int n = 1; n <= config::kSettingCount; ++n) {
    if (!placed[n - 1]) {
      Fail("the setting " + std::string(config::kSettingRanges[static_cast<size_t>(n - 1)].name) +
           " has no control");
    }
  }
  return xml;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: make_option_file SHIPPED_CFG LICENSE OUTPUT");
  const std::string xml = std::string(
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "\n"
                              "<screensaver name=\"pelmorix-saver\" _label=\"Pelmorix\">\n"
                              "\n"
                              "  <command arg=\"--root\"/>\n"
                              "\n"
                              "  <hgroup>\n") +
                          Columns(ReadShipped(argv[1])) +
                          "  </hgroup>\n"
                          "\n"
                          "  <file id=\"config\" _label=\"Settings file\" arg=\"--config %\"/>\n"
                          "\n"
                          "  <_description>" +
                          std::string(kDescription) + WrittenBy(argv[2]) +
                          "  </_description>\n"
                          "</screensaver>\n";
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << xml;
  out.close();
  if (!out) Fail(std::string("cannot write ") + argv[3]);
  return 0;
}
