#include "config/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace config {

namespace {

// Only a regular file counts as opened; opening never blocks, not even on a FIFO.
int OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

[[noreturn]] void CannotRead() {
  // The graphics screen closes first, so that the message can be seen.
  platform::CloseGraph();
  platform::WriteLine("Cannot read Config file.");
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
  const int fd = OpenRegularFile(path);
  if (fd < 0) CannotRead();
  ByteStream in(fd, blockSize);
  Settings read{};
  ReadOutcome outcome{};
  try {
    outcome = ParseSettings(in, read);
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
  settings = read;
}

void ReadSettings() {
  ReadSettingsFrom(ConfigFilePath(platform::ProgramPath()));
}

}  // namespace config
