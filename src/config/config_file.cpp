#include "config/config_file.h"

#include "platform/console.h"
#include "platform/file_identity.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"
#include "platform/runtime.h"

namespace config {

namespace {

std::optional<SettingsFile> lastFile;

// The warning of a file whose lines end in a line feed alone.
std::string BareLineFeedsWarning(const std::string& path) {
  return path +
         ": its lines end in a line feed alone, so only its first number was read and the other "
         "settings took their lowest values; lines must end in CR LF (carriage return, line feed)";
}

std::string CannotReadText(const std::string& path, const std::string& why) {
  return "cannot read " + path + ": " + why;
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& why) {
  platform::WriteFailureLine("Cannot read Config file.");
  platform::WriteNote(CannotReadText(path, why));
  platform::EndProgram(1);
}

// Reads the settings of the open file `fd` to its end and closes it: the reading's outcome, or
// when the reading went well, the close's (at the offset reached). A break that ends the reading
// closes the file too.
ReadOutcome ReadAndClose(int fd, size_t blockSize, Settings& read, bool& bareLineFeeds) {
  ByteStream in(fd, blockSize);
  ReadOutcome outcome{};
  try {
    outcome = ParseSettings(in, read, &bareLineFeeds);
  } catch (const platform::ProgramEnd&) {
    platform::CloseFile(fd);
    throw;
  }
  if (const int error = platform::CloseFile(fd); error != 0 && outcome.error == 0)
    outcome = {error, {platform::kPlaceConfigClose, static_cast<uint16_t>(in.Offset())}};
  return outcome;
}

}  // namespace

std::string ConfigFilePath(std::string_view programPath) {
  std::string path(platform::DirectoryPart(programPath));
  path += "pelmorix.cfg";
  return path;
}

void ReadSettingsFrom(const std::string& path, size_t blockSize) {
  std::string why;
  const int fd = platform::OpenRegularFile(path, why);
  if (fd < 0) CannotRead(path, why);
  if (platform::FileIdentity identity; platform::IdentifyFile(fd, identity))
    lastFile = SettingsFile{path, identity.device, identity.file};
  Settings read{};
  bool bareLineFeeds = false;
  const ReadOutcome outcome = ReadAndClose(fd, blockSize, read, bareLineFeeds);
  if (outcome.error != 0) platform::RuntimeError(outcome.error, outcome.place);
  // Read as the rules say, but a file saved with line feeds alone gives a show that is not the
  // one its numbers describe; say so.
  if (bareLineFeeds) {
    platform::WriteNote("warning: " + BareLineFeedsWarning(path));
  }
  settings = read;
}

SettingsReading TryReadSettings(const std::string& path, Settings& out) {
  SettingsReading reading;
  std::string why;
  const int fd = platform::OpenRegularFile(path, why);
  if (fd < 0) {
    reading.problem = CannotReadText(path, why);
    return reading;
  }
  Settings read{};
  bool bareLineFeeds = false;
  const ReadOutcome outcome = ReadAndClose(fd, ByteStream::kBlockSize, read, bareLineFeeds);
  if (outcome.error != 0) {
    reading.problem = path + ": " + platform::RuntimeErrorText(outcome.error, outcome.place);
    if (outcome.error == kMalformedNumber) reading.problem += " (a value is not a whole number)";
    return reading;
  }
  reading.read = true;
  if (bareLineFeeds) reading.problem = "warning: " + BareLineFeedsWarning(path);
  out = read;
  return reading;
}

const std::optional<SettingsFile>& LastSettingsFile() {
  return lastFile;
}

void ReadSettings() {
  ReadSettingsFrom(ConfigFilePath(platform::ProgramPath()));
}

}  // namespace config
