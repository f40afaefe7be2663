#include "config/settings_parser.h"

#include "base/fixed16.h"
#include "platform/file_io.h"
#include "platform/waits.h"

namespace config {

namespace {

// Passes over the rest of a line: every byte up to and including the next carriage return, and a
// line feed right after it; stops in front of the end-of-file mark. True when a line feed, which
// ends no line, had more than blanks behind it before the line's end: the lines of a file saved
// with line feeds alone, swallowed here.
bool SkipLine(ByteStream& in) {
  bool afterLineFeed = false, swallowed = false;
  for (int c = in.Peek(); c != '\r' && c != kEndOfFileMark; c = in.Peek()) {
    if (c == '\n') afterLineFeed = true;
    if (afterLineFeed && !IsBlank(c)) swallowed = true;
    in.Take();
  }
  if (in.Peek() == '\r') {
    in.Take();
    if (in.Peek() == '\n') in.Take();
  }
  return swallowed;
}

}  // namespace

ByteStream::ByteStream(int fd, size_t blockSize) : fd_(fd), buffer_(blockSize) {
  data_ = buffer_.data();
}

bool ByteStream::Fill() {
  if (finished_ || fd_ < 0) return false;
  // A huge file is read for a long time; the window and the break key must not wait for it.
  platform::KeepResponsive();
  size_t count = 0;
  error_ = platform::ReadFromFile(fd_, buffer_.data(), buffer_.size(), count);
  if (count == 0) {
    finished_ = true;
    return false;
  }
  blockStart_ += end_;
  pos_ = 0;
  end_ = count;
  return true;
}

int ByteStream::TakeError() {
  const int error = error_;
  error_ = 0;
  return error;
}

bool ParseNumberToken(std::string_view token, int32_t& value) {
  size_t i = 0;
  // An optional sign.
  const bool negative = i < token.size() && token[i] == '-';
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  // "$" and hexadecimal digits within 32 bits, or decimal digits up to 2^31 - 1; at least one.
  const bool hexadecimal = i < token.size() && token[i] == '$';
  if (hexadecimal) ++i;
  const uint64_t base = hexadecimal ? 16 : 10;
  const uint64_t limit = hexadecimal ? 0xFFFFFFFFu : 0x7FFFFFFFu;
  if (i == token.size()) return false;
  uint64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const int digit = HexDigitValue(static_cast<unsigned char>(token[i]));
    if (digit < 0 || static_cast<uint64_t>(digit) >= base) return false;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  // A "-" negates in two's complement, also a hexadecimal pattern.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<int32_t>(bits);
  return true;
}

ReadOutcome ReadNumber(ByteStream& in, int16_t& value) {
  value = 0;
  // Blanks are passed over, up to the end-of-file mark, which stays: every later number reads 0.
  int c = in.Peek();
  for (; IsBlank(c) && c != kEndOfFileMark; c = in.Peek())
    in.Take();
  if (c == kEndOfFileMark) return {0, {}};

  // The token runs to the next blank; only its first kNumberTokenLimit characters count.
  const uint64_t start = in.Offset();
  char token[kNumberTokenLimit];
  size_t length = 0;
  for (; !IsBlank(c); c = in.Peek()) {
    if (length < sizeof token) token[length++] = static_cast<char>(c);
    in.Take();
  }
  int32_t number = 0;
  if (!ParseNumberToken(std::string_view(token, length), number)) {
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
