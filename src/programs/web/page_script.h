// What the web page's script asks of the program, answered as JSON text: the settings' table for
// its form, its address read (page_address.h), a settings list, a field of its form judged, the
// limits of what it hands over, the text screen's colours.
//
// The page's entry points (web_main.cpp) hand these to the script, which parses them; the unit
// tests and the page's fuzz target call them directly. Every answer is printable ASCII: bytes of
// the page's own text outside it are written as \u00XX escapes.
#pragma once

#include <string>
#include <string_view>

#include "programs/web/page_address.h"

namespace programs {

// [{"name", "minimum", "maximum", "label", "help"}, ...] in file order, from kSettingRanges.
std::string SettingsTableJson();

// {"seed": "N" or null, "frames": N, "settings": a list (below) or null, "notes": ["...", ...]}.
// The seed is a string, since a script's numbers do not hold 64 bits.
std::string PageAddressJson(const PageAddress& address);

// {"count": N, "malformed": N, "used": [14 numbers] or null, "texts": ["...", ...], "note": "..."};
// `used` is null when a value is malformed, since the show then stops on it; `texts` are the first
// fourteen values as given.
std::string SettingsListJson(const SettingsList& list, std::string_view source);

// {"valid": true or false, "used": N, "note": "..."} for a field's text (SettingTextNote).
std::string SettingFieldJson(int n, std::string_view text);

// What the page hands over at most: {"list": kSettingsListLimit, "field": kSettingFieldLimit}.
std::string PageLimitsJson();

// The colours of the text screen: each ANSI colour code that the console writes
// (platform::kTextColorCodes) with its palette colour in CSS, {"30":"#000000",...}.
std::string TextColorsJson();

}  // namespace programs
