#include "config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace config {

namespace {

std::optional<SettingsFile> lastFile;

// Why a file cannot be opened, in the user's terms.
std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return "there is no such file";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case EACCES:
      return "no permission to read it";
    default:
      return std::strerror(error);
  }
}

// Only a regular file counts as opened; opening never blocks, not even on a FIFO. On a failure,
// -1 and why in `why`.
int OpenRegularFile(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = OpenFailure(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "it is a directory, not a regular file"
                                : "it is not a regular file";
    close(fd);
    return -1;
  }
  lastFile =
      SettingsFile{path, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
  return fd;
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& why) {
  // The graphics screen closes first, so that the message can be seen.
  platform::CloseGraph();
  platform::WriteLine("Cannot read Config file.");
  platform::WriteNote("cannot read " + path + ": " + why);
  platform::EndProgram(1);
}

}  // namespace

std::string ConfigFilePath(std::string_view programPath) {
  const size_t slash = programPath.rfind('/');
  std::string path;
  if (slash != std::string_view::npos) path = programPath.substr(0, slash + 1);
  path += "pelmorix.cfg";
  return path;
}

void ReadSettingsFrom(const std::string& path, size_t blockSize) {
  std::string why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) CannotRead(path, why);
  ByteStream in(fd, blockSize);
  Settings read{};
  ReadOutcome outcome{};
  bool bareLineFeeds = false;
  try {
    outcome = ParseSettings(in, read, &bareLineFeeds);
  } catch (const platform::ProgramEnd&) {
    close(fd);  // the break ended the reading
    throw;
  }
  if (outcome.error != 0) {
    close(fd);
    platform::RuntimeError(outcome.error, outcome.place);
  }
  if (close(fd) != 0) {
    platform::RuntimeError(errno,
                           {platform::kPlaceConfigClose, static_cast<uint16_t>(in.Offset())});
  }
  // Read as the rules say, but a file saved with line feeds alone gives a show that is not the
  // one its numbers describe; say so.
  if (bareLineFeeds) {
    platform::WriteNote("warning: " + path +
                        ": its lines end in a line feed alone, so only its first number was read "
                        "and the other settings took their lowest values; lines must end in CR LF "
                        "(carriage return, line feed)");
  }
  settings = read;
}

const std::optional<SettingsFile>& LastSettingsFile() {
  return lastFile;
}

void ReadSettings() {
  ReadSettingsFrom(ConfigFilePath(platform::ProgramPath()));
}

}  // namespace config
