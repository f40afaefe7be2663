/*
 * Builds JSON by joining strings; each function returns a new string and keeps no state. Text from
 * the page and the tables goes through Quote, which keeps it valid and ASCII, while numbers go in
 * as std::to_string writes them. ListFields writes the members of a settings list without braces,
 * so that PageAddressJson can nest them under "settings" and SettingsListJson can answer with them
 * alone.
 */
#include "programs/web/page_script.h"

#include "config/setting_text.h"
#include "config/settings.h"
#include "platform/console.h"
#include "platform/palette.h"

namespace programs {

namespace {

// A JSON string of `text`, printable ASCII only.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out + '"';
}

std::string ListFields(const SettingsList& list, std::string_view source) {
  std::string json = "\"count\":" + std::to_string(list.count) +
                     ",\"malformed\":" + std::to_string(list.malformed) + ",\"used\":";
  if (list.malformed != 0) {
    json += "null";
  } else {
    json += '[';
    for (size_t i = 0; i < list.used.size(); ++i) {
      if (i > 0) json += ',';
      json += std::to_string(list.used[i]);
    }
    json += ']';
  }
  json += ",\"texts\":[";
  // There may be fewer texts than used values, which are fourteen whatever was given, so each loop
  // runs to its own size.
  for (size_t i = 0; i < list.texts.size(); ++i) {
    if (i > 0) json += ',';
    json += Quote(list.texts[i]);
  }
  return json + "],\"note\":" + Quote(SettingsListNote(source, list));
}

}  // namespace

std::string SettingsTableJson() {
  std::string json = "[";
  for (const config::SettingRange& range : config::kSettingRanges) {
    // More than the opening bracket means that an entry is already there.
    if (json.size() > 1) json += ',';
    json += "{\"name\":" + Quote(range.name) + ",\"minimum\":" + std::to_string(range.minimum) +
            ",\"maximum\":" + std::to_string(range.maximum) + ",\"label\":" + Quote(range.label) +
            ",\"help\":" + Quote(range.help) + '}';
  }
  return json + ']';
}

std::string PageAddressJson(const PageAddress& address) {
  std::string json = "{\"seed\":";
  json += address.seed ? Quote(std::to_string(*address.seed)) : "null";
  json += ",\"frames\":" + std::to_string(address.frames) + ",\"settings\":";
  json += address.settings ? '{' + ListFields(*address.settings, "settings=") + '}' : "null";
  json += ",\"notes\":[";
  for (size_t i = 0; i < address.notes.size(); ++i) {
    if (i > 0) json += ',';
    json += Quote(address.notes[i]);
  }
  return json + "]}";
}

std::string SettingsListJson(const SettingsList& list, std::string_view source) {
  return '{' + ListFields(list, source) + '}';
}

// The caller keeps n within 1 to kSettingCount: pelmorix_check_setting answers null for other
// numbers without coming here.
std::string SettingFieldJson(int n, std::string_view text) {
  const config::SettingText judged = config::JudgeSettingText(n, text);
  return std::string("{\"valid\":") + (judged.valid ? "true" : "false") +
         ",\"used\":" + std::to_string(judged.used) +
         ",\"note\":" + Quote(config::SettingTextNote(n, judged)) + '}';
}

std::string PageLimitsJson() {
  return "{\"list\":" + std::to_string(kSettingsListLimit) +
         ",\"field\":" + std::to_string(kSettingFieldLimit) + '}';
}

std::string TextColorsJson() {
  constexpr char kHex[] = "0123456789abcdef";
  std::string json = "{";
  for (size_t i = 0; i < platform::kPalette.size(); ++i) {
    const platform::Rgb& c = platform::kPalette[i];
    if (i > 0) json += ',';
    // Codes and palette are matched by index, so both must keep the same order.
    json += Quote(platform::kTextColorCodes[i]) + ":\"#";
    for (const uint8_t part : {c.r, c.g, c.b}) {
      // Two digits for each part, a leading zero kept: 10 gives 0a, 170 gives aa.
      json += kHex[part >> 4];
      json += kHex[part & 15];
    }
    json += '"';
  }
  return json + '}';
}

}  // namespace programs
