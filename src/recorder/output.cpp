#include "recorder/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/file_identity.h"
#include "platform/write_file.h"
#include "platform/write_fully.h"

namespace recorder {

namespace {

constexpr size_t kBufferSize = 1 << 16;
// How often a FIFO without a reader is tried again.
constexpr std::chrono::milliseconds kFifoRetry{10};

// "5 seconds", "0.2 seconds": a wait, for the message.
std::string Seconds(std::chrono::milliseconds wait) {
  const auto tenths = (wait.count() + 50) / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += std::to_string(tenths % 10);
  }
  text += tenths == 10 ? " second" : " seconds";
  return text;
}

}  // namespace

Output::Output(std::string name) : fd_(-1), name_(std::move(name)) {
  buffer_.reserve(kBufferSize);
}

Output::Output(int fd, std::string name) : Output(std::move(name)) {
  fd_ = fd;
  if (fd_ < 0) Fail("write", EBADF, "it is closed");
}

Output::Output(Output&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      created_(std::exchange(other.created_, false)),
      absent_(other.absent_),
      name_(std::move(other.name_)),
      failedStep_(std::move(other.failedStep_)),
      reason_(std::move(other.reason_)),
      error_(other.error_),
      buffer_(std::move(other.buffer_)) {}

Output::~Output() {
  if (owned_ && fd_ >= 0) close(fd_);
}

void Output::Fail(const char* step, int error, std::string reason) {
  error_ = error;
  failedStep_ = step;
  reason_ = std::move(reason);
}

Output Output::Open(const std::string& path, Creating creating,
                    std::chrono::milliseconds readerWait) {
  Output output(path);
  const auto deadline = std::chrono::steady_clock::now() + readerWait;
  using platform::OpenToWrite, platform::WriteOpening, platform::IsFifo;
  // Without blocking: a FIFO without a reader gives ENXIO at once.
  int fd = OpenToWrite(path, WriteOpening::kExisting);
  int error = errno;
  while (fd < 0 && error == ENXIO && IsFifo(path) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kFifoRetry);
    fd = OpenToWrite(path, WriteOpening::kExisting);
    error = errno;
  }
  if (fd < 0 && error == ENOENT && creating == Creating::kNo) {
    output.absent_ = true;
    return output;
  }
  if (fd < 0 && error == ENOENT) {
    // A new file is known as new, so that a refused recording can take it away again.
    fd = OpenToWrite(path, WriteOpening::kNew);
    error = errno;
    output.created_ = fd >= 0;
    // Made by someone else meanwhile, or a symbolic link to a file yet to be made.
    if (fd < 0 && error == EEXIST) {
      fd = OpenToWrite(path, WriteOpening::kAny);
      error = errno;
    }
  }
  if (fd < 0 && error == ENXIO && IsFifo(path)) {
    output.Fail("write", error,
                "no one reads the " + std::string(platform::FifoName()) + " (waited " +
                    Seconds(readerWait) + " for a reader)");
  } else if (fd < 0) {
    output.Fail("create", error);
  }
  output.fd_ = fd;
  output.owned_ = fd >= 0;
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

bool Output::IsFile(uint64_t device, uint64_t inode) const {
  platform::FileIdentity info;
  return platform::IdentifyFile(fd_, info) && info.device == device && info.file == inode;
}

bool Output::Start() {
  if (Failed() || !owned_) return !Failed();
  platform::FileIdentity info;
  if (platform::IdentifyFile(fd_, info) && info.regular) {
    if (const int error = platform::EmptyFile(fd_); error != 0) {
      Fail("create", error);
      return false;
    }
  }
  return true;
}

void Output::Close() {
  if (owned_) close(fd_);
  owned_ = false;
  fd_ = -1;
}

void Output::Discard() {
  Close();
  if (created_) platform::RemoveFile(name_);
  created_ = false;
}

bool Output::WriteAll(const char* data, size_t size) {
  if (const int error = platform::WriteFully(fd_, {data, size}); error != 0) {
    Fail("write", error);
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
      Fail("close", errno);
      return false;
    }
  }
  return true;
}

std::string Output::ErrorText() const {
  return "cannot " + failedStep_ + " " + name_ + ": " +
         (reason_.empty() ? std::string(std::strerror(error_)) : reason_);
}

}  // namespace recorder
