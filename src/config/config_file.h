// The configuration file: where it is, opening it, reading it into the settings, closing it, and
// the program's end when that fails. The bytes themselves are parsed by settings_parser.h.
//
// Start-up calls ReadSettings once (or ReadSettingsFrom, for the programs that take a file).
#pragma once

#include <cstddef>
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

}  // namespace config
