/*
 * Picks the settings file through the caller's exists function and prepares the dialog from that
 * same choice. StartOfDialog begins with the shipped values and replaces them only after a
 * successful read, so its early returns still hand back a full set.
 */
#include "programs/windows/scr_settings.h"

#include <initializer_list>
#include <string_view>

#include "base/shipped_config.h"
#include "config/config_file.h"
#include "config/settings_parser.h"

namespace programs {

std::string ScrSettingsPath(const ScrSettingsPlaces& places, const PathExists& exists) {
  // The order here is the precedence; an empty place is skipped without calling exists.
  for (const std::string* path : {&places.user, &places.beside, &places.installed})
    if (!path->empty() && exists(*path)) return *path;
  return places.beside;
}

config::Settings ShippedSettings() {
  config::ByteStream in(
      std::string_view(base::kShippedConfigFile, sizeof base::kShippedConfigFile));
  config::Settings shipped{};
  // The tests hold the shipped file to the reader: it reads without a fault.
  config::ParseSettings(in, shipped);
  return shipped;
}

DialogStart StartOfDialog(const ScrSettingsPlaces& places, const PathExists& exists) {
  DialogStart start{ShippedSettings(), ""};
  const std::string path = ScrSettingsPath(places, exists);
  // ScrSettingsPath returns a path even when none of the places exists, so this asks again.
  if (!exists(path)) {
    start.note = "No settings file was found, so these are the settings that Pelmorix comes with.";
    return start;
  }
  config::Settings read{};
  const config::SettingsReading reading = config::TryReadSettings(path, read);
  if (!reading.read) {
    start.note =
        "The settings file cannot be read, so these are the settings that Pelmorix "
        "comes with: " +
        reading.problem;
    return start;
  }
  start.values = read;
  start.note = (path == places.user ? "Your settings, from " : "The settings of ") + path + ".";
  // A file can be read and still have a problem to tell.
  if (!reading.problem.empty()) start.note += " " + reading.problem;
  return start;
}

}  // namespace programs
