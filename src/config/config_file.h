// The configuration file: where it is, opening it, reading it into the settings, closing it, and
// the program's end when that fails. The bytes themselves are parsed by settings_parser.h.
//
// Start-up calls ReadSettings once (or ReadSettingsFrom, for the programs that take a file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings_parser.h"

namespace config {

// "pelmorix.cfg" in the directory of `programPath` (up to its last directory separator,
// platform::DirectoryPart); the bare name when the path is empty or has no separator.
std::string ConfigFilePath(std::string_view programPath);

// Reads the file beside the program into `settings`. On a failure it ends the program: "Cannot
// read Config file." and exit code 1 when the file cannot be opened, the run-time error report for
// a malformed number (106) or a failed read or close (the system's error number).
// The file is read in blocks of `blockSize` bytes; tests choose small ones to put the blocks' edges
// where they like.
void ReadSettings();
void ReadSettingsFrom(const std::string& path, size_t blockSize = ByteStream::kBlockSize);

// What TryReadSettings made of a file.
struct SettingsReading {
  bool read = false;    // the file's settings were read
  std::string problem;  // why they were not; when read, a warning of bare line feeds, or empty
};

// Reads the file at `path` into `out` by the same rules as ReadSettingsFrom, but ends nothing and
// writes nothing: for the Windows screensaver's dialog, which shows the settings the screensaver
// reads. `out` changes only when the file was read.
SettingsReading TryReadSettings(const std::string& path, Settings& out);

// The configuration file that ReadSettings or ReadSettingsFrom opened last, whichever way its path
// was chosen: the path, and the device and inode that know it by any other name (on Windows the
// volume's serial number and the file's index: platform/file_identity.h). A program that writes
// files checks them, so that it never writes over its own configuration.
struct SettingsFile {
  std::string path;
  uint64_t device = 0;
  uint64_t inode = 0;
};
// None before a configuration file was opened.
const std::optional<SettingsFile>& LastSettingsFile();

}  // namespace config
