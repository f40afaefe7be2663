// An output of the recorder: a file it opens or creates, or a stream it was given (standard
// output), with a buffer in front so that the GIF encoder's small pieces do not become a system
// call each.
//
// Opening never blocks for long and never changes a file: Open finds what is at a path (a FIFO
// gets a few seconds for its reader to come), then a file is created only where nothing was, and
// a file that was there is emptied only by Start, once the recording is sure to go ahead.
//
// Every failure is kept: the first error number and what failed, for the one message the
// recorder writes at the end. After a failure nothing more is written.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recorder {

// How long an output that is a FIFO waits for a program to open it for reading, so that the
// recorder and its reader can be started together in either order.
inline constexpr std::chrono::milliseconds kFifoReaderWait{5000};

class Output {
 public:
  // Writes to `fd`, which the Output neither opened nor closes; `name` is for messages. A
  // negative `fd` stands for a stream that is closed: the output has failed from the start.
  Output(int fd, std::string name);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  Output(Output&& other) noexcept;
  ~Output();

  enum class Creating { kNo, kYes };
  // Opens what is at `path` for writing. A FIFO that no one has open for reading is tried again
  // until `readerWait` has passed, then the output fails ("no one reads the FIFO"). When nothing
  // is at `path`, kNo gives an output that is Absent(), and kYes creates a file. Failed() tells
  // whether it worked.
  static Output Open(const std::string& path, Creating creating,
                     std::chrono::milliseconds readerWait = kFifoReaderWait);
  // Open found nothing at its path and created nothing.
  bool Absent() const { return absent_; }

  // True when this output and `other` are one file or one pipe, so that what the two wrote would
  // overwrite or mix with each other. Devices such as /dev/null are never the same.
  bool SameAs(const Output& other) const;
  // True when this output is the file with this device and inode number.
  bool IsFile(uint64_t device, uint64_t inode) const;
  // Empties a regular file opened by Open, before the first write.
  bool Start();
  // Give up an output before its start: Close closes what Open opened, and Discard closes it and
  // then removes a file that Open created.
  void Close();
  void Discard();

  // False once anything has failed, now or before.
  bool Write(const void* data, size_t size);
  // Writes out the buffer and, for a file it opened, closes it.
  bool Finish();

  bool Failed() const { return error_ != 0; }
  // "cannot write NAME: reason" (or "cannot create"), for a failed output.
  std::string ErrorText() const;

 private:
  // An output not yet opened, and not failed.
  explicit Output(std::string name);
  bool Flush();
  bool WriteAll(const char* data, size_t size);
  void Fail(const char* step, int error, std::string reason = {});

  int fd_;
  bool owned_ = false;
  bool created_ = false;  // Open made the file
  bool absent_ = false;
  std::string name_;
  std::string failedStep_;
  std::string reason_;  // when the error number's own text would not say it
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace recorder
