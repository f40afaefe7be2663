#include "config/settings_parser.h"

#include <unistd.h>

#include <cerrno>

#include "base/fixed16.h"
#include "config/byte_search.h"
#include "platform/waits.h"

namespace config {

namespace {

constexpr size_t kPageSize = 4096;

bool IsBlank(int c) {
  return c <= 32;
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

ByteStream::ByteStream(int fd, size_t blockSize)
    : fd_(fd), buffer_(new char[blockSize + kPageSize]), blockSize_(blockSize) {
  // The kernel copies into a page-aligned buffer about three times as fast as into one that is
  // not, which malloc gives for a large block.
  const auto at = reinterpret_cast<uintptr_t>(buffer_.get());
  data_ = buffer_.get() + ((kPageSize - at % kPageSize) % kPageSize);
}

bool ByteStream::Fill() {
  if (finished_ || fd_ < 0) return false;
  // A huge file is read for a long time; the window and the break key must not wait for it.
  platform::KeepResponsive();
  for (;;) {
    const ssize_t n = read(fd_, const_cast<char*>(data_), blockSize_);
    if (n > 0) {
      blockStart_ += end_;
      pos_ = 0;
      end_ = static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    finished_ = true;
    return false;
  }
}

int ByteStream::Peek() {
  if (pos_ == end_ && !Fill()) return kEndOfFileMark;
  return static_cast<unsigned char>(data_[pos_]);
}

template <typename Find>
void ByteStream::SkipUntil(Find find) {
  for (;;) {
    const char* const last = data_ + end_;
    const char* const at = find(data_ + pos_, last);
    pos_ = static_cast<size_t>(at - data_);
    if (at != last || !Fill()) return;
  }
}

void ByteStream::SkipBlanks() {
  SkipUntil(FindFirst<SearchStop::kNonBlankOrMark>);
}

void ByteStream::SkipToBlank() {
  SkipUntil(FindFirst<SearchStop::kBlank>);
}

void ByteStream::SkipToCarriageReturn() {
  SkipUntil(FindFirst<SearchStop::kCarriageReturnOrMark>);
}

void ByteStream::SkipToLineEnd() {
  SkipUntil(FindFirst<SearchStop::kLineEndOrMark>);
}

void ByteStream::SkipBlanksBeforeCarriageReturn() {
  SkipUntil(FindFirst<SearchStop::kCarriageReturnNonBlankOrMark>);
}

int ByteStream::TakeError() {
  const int error = error_;
  error_ = 0;
  return error;
}

bool ParseNumberToken(std::string_view token, int32_t& value) {
  const size_t length = token.size();
  size_t i = 0;
  bool negative = false;
  if (i < length && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  uint64_t magnitude = 0;
  if (i < length && token[i] == '$') {
    ++i;
    if (i == length) return false;
    for (; i < length; ++i) {
      const int d = HexDigit(static_cast<unsigned char>(token[i]));
      if (d < 0) return false;
      magnitude = magnitude * 16 + static_cast<uint64_t>(d);
      if (magnitude > 0xFFFFFFFFu) return false;
    }
  } else {
    if (i == length) return false;
    for (; i < length; ++i) {
      const char c = token[i];
      if (c < '0' || c > '9') return false;
      magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
      if (magnitude > 0x7FFFFFFFu) return false;
    }
  }
  // A "-" negates in two's complement, also a hexadecimal pattern.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

ReadOutcome ReadNumber(ByteStream& in, int16_t& value) {
  in.SkipBlanks();
  int c = in.Peek();
  value = 0;
  if (c == kEndOfFileMark) return {0, {}};

  const uint64_t start = in.Offset();
  char token[kNumberTokenLimit];
  int length = 0;
  while (!IsBlank(c) && length < kNumberTokenLimit) {
    token[length++] = static_cast<char>(c);
    in.Take();
    c = in.Peek();
  }
  // The rest of a longer token does not count.
  in.SkipToBlank();
  int32_t number = 0;
  if (!ParseNumberToken(std::string_view(token, static_cast<size_t>(length)), number)) {
    return {kMalformedNumber, {platform::kPlaceConfigRead, static_cast<uint16_t>(start)}};
  }
  value = base::Wrap16(number);
  return {0, {}};
}

std::optional<int16_t> ParseValue(std::string_view text) {
  int32_t number = 0;
  if (!ParseNumberToken(text, number)) return std::nullopt;
  return base::Wrap16(number);
}

bool SkipLine(ByteStream& in) {
  // A line feed alone ends no line. Past the first one, anything but blanks before the carriage
  // return is a line of a file saved with line feeds alone, swallowed here.
  bool swallowed = false;
  in.SkipToLineEnd();
  if (in.Peek() == '\n') {
    in.Take();
    in.SkipBlanksBeforeCarriageReturn();
    const int c = in.Peek();
    swallowed = c != '\r' && c != kEndOfFileMark;
    in.SkipToCarriageReturn();
  }
  if (in.Peek() != '\r') return swallowed;
  in.Take();
  if (in.Peek() == '\n') in.Take();
  return swallowed;
}

ReadOutcome ParseSettings(ByteStream& in, Settings& out, bool* bareLineFeeds) {
  for (int n = 1; n <= kSettingCount; ++n) {
    int16_t value = 0;
    const ReadOutcome read = ReadNumber(in, value);
    // A failed read cuts the token short, so it is reported before what was read is judged.
    if (const int error = in.TakeError(); error != 0) {
      return {error, {platform::kPlaceConfigRead, static_cast<uint16_t>(in.Offset())}};
    }
    if (read.error != 0) return read;
    const bool swallowed = SkipLine(in);
    if (bareLineFeeds != nullptr && swallowed) *bareLineFeeds = true;
    if (const int error = in.TakeError(); error != 0) {
      return {error, {platform::kPlaceConfigSkip, static_cast<uint16_t>(in.Offset())}};
    }
    out.Field(n) = ClampSetting(n, value);
  }
  return {0, {}};
}

}  // namespace config
