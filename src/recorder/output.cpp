#include "recorder/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/write_file.h"
#include "platform/write_fully.h"

namespace recorder {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

Output::Output(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  buffer_.reserve(kBufferSize);
}

Output::Output(Output&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      created_(std::exchange(other.created_, false)),
      name_(std::move(other.name_)),
      failedStep_(std::move(other.failedStep_)),
      error_(other.error_),
      buffer_(std::move(other.buffer_)) {}

Output::~Output() {
  if (owned_ && fd_ >= 0) close(fd_);
}

Output Output::Create(const std::string& path) {
  // A new file is known as new, so that a refused recording can take it away again.
  int fd = platform::OpenToWrite(path, true);
  const bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = platform::OpenToWrite(path, false);
  Output output(fd, path);
  if (fd < 0) {
    output.error_ = errno;
    output.failedStep_ = "create";
  }
  output.owned_ = fd >= 0;
  output.created_ = created;
  return output;
}

bool Output::SameAs(const Output& other) const {
  platform::FileIdentity mine, theirs;
  if (!platform::IdentifyFile(fd_, mine) || !platform::IdentifyFile(other.fd_, theirs)) {
    return false;
  }
  // Writes to a character device do not land on each other's bytes: two recordings to /dev/null
  // are fine.
  return mine.device == theirs.device && mine.file == theirs.file && !mine.characterDevice;
}

bool Output::Start() {
  if (Failed() || !owned_) return !Failed();
  platform::FileIdentity info;
  if (platform::IdentifyFile(fd_, info) && info.regular) {
    if (const int error = platform::EmptyFile(fd_); error != 0) {
      error_ = error;
      failedStep_ = "create";
      return false;
    }
  }
  return true;
}

void Output::Discard() {
  if (owned_) close(fd_);
  owned_ = false;
  fd_ = -1;
  if (created_) platform::RemoveFile(name_);
  created_ = false;
}

bool Output::WriteAll(const char* data, size_t size) {
  if (const int error = platform::WriteFully(fd_, {data, size}); error != 0) {
    error_ = error;
    failedStep_ = "write";
    return false;
  }
  return true;
}

bool Output::Flush() {
  if (Failed()) return false;
  const bool written = WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

bool Output::Write(const void* data, size_t size) {
  if (Failed()) return false;
  const char* bytes = static_cast<const char*>(data);
  if (buffer_.size() + size > kBufferSize && !Flush()) return false;
  // A piece as large as the buffer (a raw frame) goes out without a copy.
  if (size >= kBufferSize) return WriteAll(bytes, size);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  return true;
}

bool Output::Finish() {
  if (!Flush()) return false;
  if (owned_) {
    owned_ = false;
    if (close(fd_) != 0) {
      error_ = errno;
      failedStep_ = "close";
      return false;
    }
  }
  return true;
}

std::string Output::ErrorText() const {
  return "cannot " + failedStep_ + " " + name_ + ": " + std::strerror(error_);
}

}  // namespace recorder
