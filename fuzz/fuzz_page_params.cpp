// Fuzz target of the web page's address and settings form: any bytes as the address's query, as
// a settings list and as the text of a form's field.
//
// Checks, for every input:
// - the query never crashes the reading; a seed is taken only from 1 to 20 decimal digits whose
//   value fits 64 bits, a frame count only from 1 to 7 digits worth 1 to kPageMaxFrames; each
//   note of the status line stays short, however long the value it echoes;
// - the file written for a settings list reads, by the configuration reader itself, without an
//   error exactly when no value of the list is malformed, into the values the page says the show
//   uses; a malformed value stops the reader on its own line with error 106;
// - a field's text that the page accepts is read by the reader, on its setting's line, as the
//   value the page says the show uses; a single token the page refuses, the reader refuses too;
// - every answer for the page's script is printable ASCII.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/setting_text.h"
#include "config/settings.h"
#include "config/settings_parser.h"
#include "programs/web/page_address.h"
#include "programs/web/page_script.h"

namespace {

[[noreturn]] void Fail(const char* what, long detail = 0) {
  std::fprintf(stderr, "fuzz_page_params: %s (%ld)\n", what, detail);
  std::abort();
}

void CheckPrintable(const std::string& json) {
  for (const char c : json) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
      Fail("an answer holds a byte outside printable ASCII", static_cast<unsigned char>(c));
    }
  }
}

// The first value of a name in a query that holds no escapes.
std::string_view FirstValue(std::string_view query, std::string_view name) {
  if (query.starts_with('?')) query.remove_prefix(1);
  size_t start = 0;
  while (start <= query.size()) {
    const size_t amp = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, amp - start);
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
      return pair.substr(name.size() + 1);
    }
    if (pair == name) return "";
    start = amp + 1;
  }
  return {};
}

bool PlainDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

void CheckQuery(std::string_view query) {
  const programs::PageAddress address = programs::ReadPageAddress(query);
  CheckPrintable(programs::PageAddressJson(address));
  for (const std::string& note : address.notes) {
    if (note.size() > programs::kEchoLimit + 200) Fail("a note echoes too much", note.size());
  }
  if (address.frames < 0 || address.frames > programs::kPageMaxFrames) {
    Fail("frame count out of the page's range", address.frames);
  }

  // In a query without escapes the values are as written: a value of digits is judged on its
  // own against std::from_chars.
  if (query.find_first_of("%+") != std::string_view::npos) return;
  const std::string_view seed = FirstValue(query, "seed");
  if (!seed.empty() && PlainDigits(seed)) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    const bool fits = error == std::errc() && end == seed.data() + seed.size() && seed.size() <= 20;
    if (fits != address.seed.has_value()) Fail("seed taken or left wrongly", fits);
    if (fits && *address.seed != value) Fail("seed read wrongly");
  }
  const std::string_view frames = FirstValue(query, "frames");
  if (!frames.empty() && PlainDigits(frames)) {
    int value = 0;
    const auto [end, error] = std::from_chars(frames.data(), frames.data() + frames.size(), value);
    const bool fits = error == std::errc() && end == frames.data() + frames.size() &&
                      frames.size() <= 7 && value >= 1 && value <= programs::kPageMaxFrames;
    if (fits != (address.frames != 0)) Fail("frame count taken or left wrongly", fits);
    if (fits && address.frames != value) Fail("frame count read wrongly", address.frames);
  }
}

void CheckList(std::string_view text) {
  const programs::SettingsList list = programs::ReadSettingsList(text);
  CheckPrintable(programs::SettingsListJson(list, "settings="));
  config::ByteStream in(list.file);
  config::Settings read{};
  const config::ReadOutcome outcome = config::ParseSettings(in, read);
  if (list.malformed == 0) {
    if (outcome.error != 0) Fail("the reader refuses a list the page accepts", outcome.error);
    for (int n = 1; n <= config::kSettingCount; ++n) {
      if (read.Field(n) != list.used[static_cast<size_t>(n - 1)]) {
        Fail("the reader reads a setting otherwise than the page says", n);
      }
    }
    return;
  }
  if (outcome.error != config::kMalformedNumber) Fail("a malformed list reads", outcome.error);
  // The error lies on the malformed value's own line.
  size_t lineStart = 0;
  for (int line = 1; line < list.malformed; ++line)
    lineStart = list.file.find("\r\n", lineStart) + 2;
  const size_t lineEnd = list.file.find("\r\n", lineStart);
  const size_t offset = outcome.place.offset;
  if (list.file.size() < 65536 && (offset < lineStart || offset >= lineEnd)) {
    Fail("a malformed value stops the reader elsewhere", static_cast<long>(offset));
  }
}

void CheckField(int n, std::string_view text) {
  CheckPrintable(programs::SettingFieldJson(n, text));
  const config::SettingText judged = config::JudgeSettingText(n, text);
  const std::string_view token = judged.token;
  const bool blank = std::any_of(token.begin(), token.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= 32; });
  if (token.empty() || blank) {
    if (judged.valid) Fail("an empty text or more than one token accepted");
    return;
  }
  // The token alone on the setting's line of a file whose other lines hold 0.
  std::string file;
  for (int i = 1; i <= config::kSettingCount; ++i) {
    file += i == n ? std::string(token) : "0";
    file += "\r\n";
  }
  config::ByteStream in(file);
  config::Settings read{};
  const config::ReadOutcome outcome = config::ParseSettings(in, read);
  if (judged.valid != (outcome.error == 0)) Fail("the page and the reader judge a token apart");
  if (judged.valid && read.Field(n) != judged.used) Fail("a field reads otherwise", n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckQuery(bytes);
  CheckList(bytes);
  if (size > 0) CheckField(1 + data[0] % config::kSettingCount, bytes.substr(1));
  return 0;
}
