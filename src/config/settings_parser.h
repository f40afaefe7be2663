// Parsing the fourteen numbers of the configuration file from its bytes; config_file.h finds,
// opens and closes the file.
//
// The file is a stream of 8-bit characters. A number is the next token after blanks (codes up to
// 32): an optional sign, then decimal digits or "$" and hexadecimal digits, judged by its first 32
// characters. Code 26, like the physical end, ends the file: every number from there on reads as
// 0. After each number the rest of its line, up to a carriage return and a line feed right after
// it, is passed over. Each value keeps its low 16 bits and is then clamped into its range.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/settings.h"
#include "platform/runtime.h"

namespace config {

inline constexpr int kEndOfFileMark = 26;
inline constexpr int kMalformedNumber = 106;

// The bytes of the file, read in small blocks from a file descriptor or taken from memory.
class ByteStream {
 public:
  explicit ByteStream(int fd) : fd_(fd) {}
  explicit ByteStream(std::string_view bytes) : data_(bytes.data()), end_(bytes.size()) {}

  // The next byte without taking it; the end-of-file mark at the physical end and after a failed
  // read.
  int Peek();
  void Take() {
    ++pos_;
    ++offset_;
  }
  uint32_t Offset() const { return offset_; }
  // The system's error number of a failed read, 0 when none; reading it resets it.
  int TakeError();

 private:
  bool Fill();

  int fd_ = -1;
  char buffer_[512];
  const char* data_ = buffer_;
  size_t pos_ = 0, end_ = 0;
  uint32_t offset_ = 0;
  int error_ = 0;
  bool finished_ = false;
};

// How a reading ended: error 0 for success, else the run-time error code and its place.
struct ReadOutcome {
  int error;
  platform::ErrorPlace place;
};

// Reads one whole number by the file's rules. 0 at the end-of-file mark; error 106 for a
// malformed token.
ReadOutcome ReadNumber(ByteStream& in, int16_t& value);
// Passes over the rest of a line, up to and including a carriage return and a line feed right
// after it; stops in front of the end-of-file mark.
void SkipLine(ByteStream& in);

// The fourteen numbers, clamped, into `out`. Stops at the first failure.
ReadOutcome ParseSettings(ByteStream& in, Settings& out);

}  // namespace config
