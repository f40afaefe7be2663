#include "config/settings_parser.h"

#include <unistd.h>

#include <cerrno>

#include "base/fixed16.h"

namespace config {

namespace {

constexpr int kTokenLimit = 32;  // characters of a token that count

bool IsBlank(int c) {
  return c <= 32;
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of a token: sign, then decimal digits up to 2^31 - 1 or "$" and hexadecimal digits
// within 32 bits. False for anything else.
bool ParseToken(const char* token, int length, int32_t& value) {
  int i = 0;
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

}  // namespace

bool ByteStream::Fill() {
  if (finished_ || fd_ < 0) return false;
  for (;;) {
    const ssize_t n = read(fd_, buffer_, sizeof buffer_);
    if (n > 0) {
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

int ByteStream::TakeError() {
  const int error = error_;
  error_ = 0;
  return error;
}

ReadOutcome ReadNumber(ByteStream& in, int16_t& value) {
  int c = in.Peek();
  while (c != kEndOfFileMark && IsBlank(c)) {
    in.Take();
    c = in.Peek();
  }
  value = 0;
  if (c == kEndOfFileMark) return {0, {}};

  const uint32_t start = in.Offset();
  char token[kTokenLimit];
  int length = 0;
  while (c != kEndOfFileMark && !IsBlank(c)) {
    if (length < kTokenLimit) token[length++] = static_cast<char>(c);
    in.Take();
    c = in.Peek();
  }
  int32_t number = 0;
  if (!ParseToken(token, length, number)) {
    return {kMalformedNumber, {platform::kPlaceConfigRead, static_cast<uint16_t>(start)}};
  }
  value = base::Wrap16(number);
  return {0, {}};
}

void SkipLine(ByteStream& in) {
  for (int c = in.Peek(); c != kEndOfFileMark; c = in.Peek()) {
    in.Take();
    if (c == '\r') {
      if (in.Peek() == '\n') in.Take();
      return;
    }
  }
}

ReadOutcome ParseSettings(ByteStream& in, Settings& out) {
  for (int n = 1; n <= kSettingCount; ++n) {
    int16_t value = 0;
    const ReadOutcome read = ReadNumber(in, value);
    // A failed read cuts the token short, so it is reported before what was read is judged.
    if (const int error = in.TakeError(); error != 0) {
      return {error, {platform::kPlaceConfigRead, static_cast<uint16_t>(in.Offset())}};
    }
    if (read.error != 0) return read;
    SkipLine(in);
    if (const int error = in.TakeError(); error != 0) {
      return {error, {platform::kPlaceConfigSkip, static_cast<uint16_t>(in.Offset())}};
    }
    out.Field(n) = ClampSetting(n, value);
  }
  return {0, {}};
}

}  // namespace config
