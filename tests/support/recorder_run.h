// The recorder run in process for a test: its arguments, and what it wrote on standard output
// and standard error, each into a file in memory.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "recorder/recorder.h"

namespace test_support {

// A file in memory standing for standard output or standard error.
class MemoryStream {
 public:
  MemoryStream() : fd_(memfd_create("recorder-test", MFD_CLOEXEC)) {}
  ~MemoryStream() { close(fd_); }
  int fd() const { return fd_; }
  std::string Contents() const {
    std::string text;
    char block[1 << 16];
    for (off_t at = 0;;) {
      const ssize_t n = pread(fd_, block, sizeof block, at);
      if (n <= 0) return text;
      text.append(block, static_cast<size_t>(n));
      at += n;
    }
  }

 private:
  int fd_;
};

struct Outcome {
  int exitCode;
  std::string out, err;
};

// The recorder on `args` (after the program's name).
inline Outcome Record(std::vector<std::string> args) {
  args.insert(args.begin(), "pelmorix-record");
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  MemoryStream out, err;
  const int code = recorder::RunRecorder(static_cast<int>(args.size()), argv.data(),
                                         {out.fd(), err.fd(), false});
  return {code, out.Contents(), err.Contents()};
}

}  // namespace test_support
