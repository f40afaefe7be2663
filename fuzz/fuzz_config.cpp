// Fuzz target of the configuration reader: any bytes as a configuration file.
//
// Checks, for every input: the only error a file in memory can give is 106; on success every
// field lies in its range; and the file read through a descriptor, in blocks, gives the very
// same outcome and fields as the same bytes read from memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "config/settings.h"
#include "config/settings_parser.h"

namespace {

[[noreturn]] void Fail(const char* what, int detail) {
  std::fprintf(stderr, "fuzz_config: %s (%d)\n", what, detail);
  std::abort();
}

// The same bytes in a memory-backed file, read from its start; -1 when that cannot be made.
int MemoryFile(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("pelmorix.cfg", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0) return -1;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  if (lseek(fd, 0, SEEK_SET) != 0) return -1;
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  config::ByteStream memory(bytes);
  config::Settings fromMemory{};
  const config::ReadOutcome outcome = config::ParseSettings(memory, fromMemory);

  if (outcome.error != 0 && outcome.error != config::kMalformedNumber) {
    Fail("error code other than 0 or 106", outcome.error);
  }
  if (outcome.error == 0) {
    for (int n = 1; n <= config::kSettingCount; ++n) {
      const config::SettingRange& range = config::kSettingRanges[static_cast<size_t>(n - 1)];
      const int16_t value = fromMemory.Field(n);
      if (value < range.minimum || value > range.maximum) Fail("field out of its range", n);
    }
  }

  const int fd = MemoryFile(data, size);
  if (fd < 0) return 0;
  // Small blocks, so that tokens, blank runs and line ends straddle their edges.
  config::ByteStream file(fd, 61);
  config::Settings fromFile{};
  const config::ReadOutcome fileOutcome = config::ParseSettings(file, fromFile);
  if (fileOutcome.error != outcome.error)
    Fail("file and memory differ in the error", fileOutcome.error);
  if (fileOutcome.place.operation != outcome.place.operation ||
      fileOutcome.place.offset != outcome.place.offset) {
    Fail("file and memory differ in the error's place", fileOutcome.place.offset);
  }
  if (outcome.error == 0) {
    for (int n = 1; n <= config::kSettingCount; ++n) {
      if (fromFile.Field(n) != fromMemory.Field(n)) Fail("file and memory differ in field", n);
    }
  }
  return 0;
}
