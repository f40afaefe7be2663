// An output of the recorder: a file it creates, or a stream it was given (standard output), with
// a buffer in front so that the GIF encoder's small pieces do not become a system call each.
//
// Every failure is kept: the first error number and what failed, for the one message the
// recorder writes at the end. After a failure nothing more is written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace recorder {

class Output {
 public:
  // Writes to `fd`, which the Output neither opened nor closes; `name` is for messages.
  Output(int fd, std::string name);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();

  // Opens the file at `path` for writing, creating it when it does not exist; Failed() tells
  // whether that worked. What the file held stays until Start(), so that a recording refused
  // after opening costs no data.
  static Output Create(const std::string& path);
  Output(Output&& other) noexcept;

  // True when this output and `other` are one file or one pipe, so that what the two wrote would
  // overwrite or mix with each other. Devices such as /dev/null are never the same.
  bool SameAs(const Output& other) const;
  // Empties a regular file opened by Create, before the first write.
  bool Start();
  // Gives up an output before its start: closes it, and removes a file that Create made.
  void Discard();

  // False once anything has failed, now or before.
  bool Write(const void* data, size_t size);
  // Writes out the buffer and, for a file it created, closes it.
  bool Finish();

  bool Failed() const { return error_ != 0; }
  // "cannot write NAME: reason", for a failed output.
  std::string ErrorText() const;

 private:
  bool Flush();
  bool WriteAll(const char* data, size_t size);

  int fd_;
  bool owned_ = false;
  bool created_ = false;  // Create made the file
  std::string name_;
  std::string failedStep_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace recorder
