// Fuzz target of the screensaver's window ids: any bytes as the text of -window-id.
//
// Checks, for every input: ParseWindowId accepts exactly decimal digits, or 0x / 0X and
// hexadecimal digits, whose value is above 0 and within 32 bits, and gives that value; an
// accepted id printed again in decimal and in hexadecimal reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "programs/saver_options.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_window_id: %s\n", what);
  std::abort();
}

// The value of `text` read plainly, in 64 bits with room to see an overflow; none when it is no
// id's text at all.
std::optional<uint64_t> Reference(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (value > UINT32_MAX) value = uint64_t{UINT32_MAX} + 1;  // too large, and stays so
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<unsigned long> id = programs::ParseWindowId(text);
  const std::optional<uint64_t> reference = Reference(text);
  const bool good = reference && *reference > 0 && *reference <= UINT32_MAX;
  if (id.has_value() != good) Fail(id ? "accepted a bad window id" : "refused a good window id");
  if (!id) return 0;
  if (*id != *reference) Fail("read a window id as another value");
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", *id);
  if (programs::ParseWindowId(std::to_string(*id)) != id) Fail("the decimal id reads otherwise");
  if (programs::ParseWindowId(hex) != id) Fail("the hexadecimal id reads otherwise");
  return 0;
}
