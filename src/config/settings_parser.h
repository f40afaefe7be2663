// Parsing the fourteen numbers of the configuration file from its bytes; config_file.h finds,
// opens and closes the file.
//
// The file is a stream of 8-bit characters. A number is the next token after blanks (codes up to
// 32): an optional sign, then decimal digits or "$" and hexadecimal digits, judged by its first 32
// characters. Code 26, like the physical end, ends the file: every number from there on reads as
// 0. After each number the rest of its line, up to a carriage return and a line feed right after
// it, is passed over. Each value keeps its low 16 bits and is then clamped into its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/runtime.h"

namespace config {

inline constexpr int kMalformedNumber = 106;
inline constexpr int kNumberTokenLimit = 32;  // characters of a number's token that count
// Code 26 (Ctrl+Z), the end-of-file mark: the file ends there as at its physical end.
inline constexpr int kEndOfFileMark = 26;

// A blank: any code up to 32 (the end-of-file mark is one too).
constexpr bool IsBlank(unsigned char c) {
  return c <= 32;
}

// The value of a hexadecimal digit (0 to 9, A to F, a to f); -1 for any other character. The
// file's "$" numbers, and the percent escapes of the page's address.
constexpr int HexDigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of the file, read in blocks from a file descriptor or taken from memory.
//
// Between two blocks of a file the stream lets the platform keep the program responsive
// (platform::KeepResponsive): the window takes its events and a break acts at once, so a
// huge file can be stopped while it is read.
class ByteStream {
 public:
  // As large a block as `cat` reads: few reads for a huge file, and a fraction of a millisecond
  // of passing over its bytes between two chances for the break to act.
  static constexpr size_t kBlockSize = size_t{1} << 17;

  explicit ByteStream(int fd, size_t blockSize = kBlockSize);
  explicit ByteStream(std::string_view bytes) : data_(bytes.data()), end_(bytes.size()) {}

  // The next byte without taking it; the end-of-file mark at the physical end and after a failed
  // read.
  int Peek() {
    if (pos_ == end_ && !Fill()) return kEndOfFileMark;
    return static_cast<unsigned char>(data_[pos_]);
  }
  void Take() { ++pos_; }
  uint64_t Offset() const { return blockStart_ + pos_; }
  // The system's error number of a failed read, 0 when none; reading it resets it.
  int TakeError();

 private:
  bool Fill();

  int fd_ = -1;
  std::vector<char> buffer_;
  const char* data_ = nullptr;
  size_t pos_ = 0, end_ = 0;
  uint64_t blockStart_ = 0;  // the file offset of data_[0]
  int error_ = 0;
  bool finished_ = false;
};

// How a reading ended: error 0 for success, else the run-time error code and its place.
struct ReadOutcome {
  int error;
  platform::ErrorPlace place;
};

// The value of a token of at most kNumberTokenLimit characters, none of them blank: a sign, then
// decimal digits up to 2^31 - 1 or "$" and hexadecimal digits within 32 bits. False for anything
// else, which the file reports as error 106.
bool ParseNumberToken(std::string_view token, int32_t& value);

// Reads one whole number by the file's rules. 0 at the end-of-file mark; error 106 for a
// malformed token.
ReadOutcome ReadNumber(ByteStream& in, int16_t& value);
// A whole text read as the file reads a number (a sign, then decimal digits up to 2^31 - 1 or "$"
// and hexadecimal digits within 32 bits), keeping its low 16 bits; none for anything else, blanks
// included. The screensaver's option values.
std::optional<int16_t> ParseValue(std::string_view text);
// The fourteen numbers, clamped, into `out`. Stops at the first failure. `bareLineFeeds`, when
// given, tells whether a line feed alone swallowed further lines: the lines of a file saved with
// line feeds alone, which end no line.
ReadOutcome ParseSettings(ByteStream& in, Settings& out, bool* bareLineFeeds = nullptr);

}  // namespace config
