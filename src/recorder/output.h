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

  // Creates (or empties) the file at `path`; Failed() tells whether that worked.
  static Output Create(const std::string& path);
  Output(Output&& other) noexcept;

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
  std::string name_;
  std::string failedStep_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace recorder
