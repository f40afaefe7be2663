#include "platform/web/web_keys.h"

#include <array>

#include "platform/pc_keys.h"

namespace platform {

namespace {

struct NamedKey {
  std::string_view name;
  uint8_t scan;
};

// The browser's names of the cursor block and F11, F12, with their PC scan codes.
constexpr std::array<NamedKey, 12> kExtendedKeys = {{
    {"Home", kScanHome},
    {"ArrowUp", kScanUp},
    {"PageUp", kScanPageUp},
    {"ArrowLeft", kScanLeft},
    {"ArrowRight", kScanRight},
    {"End", kScanEnd},
    {"ArrowDown", kScanDown},
    {"PageDown", kScanPageDown},
    {"Insert", kScanInsert},
    {"Delete", kScanDelete},
    {"F11", kScanF11},
    {"F12", kScanF12},
}};

// F1..F10 as 1..10 from "F1".."F10"; 0 for anything else.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (const char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

// The letter of the key, 0..25: from the character it types, else from its physical key (with Alt
// some systems type another character). -1 when it is no letter key.
int LetterOf(std::string_view key, std::string_view code) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
  }
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A';
  return -1;
}

}  // namespace

std::optional<KeyPress> TranslateWebKey(std::string_view key, std::string_view code, int mods) {
  if (const int n = FunctionKeyNumber(key))
    return FunctionKeyPress(n, (mods & kWebShift) != 0, (mods & kWebCtrl) != 0,
                            (mods & kWebAlt) != 0);
  for (const NamedKey& named : kExtendedKeys) {
    if (key == named.name) return ExtendedPress(named.scan);
  }
  if (key == "Enter") {
    if (mods & kWebAlt) return std::nullopt;  // Alt+Enter belongs to the page
    return CharPress(13);
  }
  if (key == "Backspace") return CharPress(8);
  if (key == "Tab") return CharPress(9);
  if (key == "Escape") return CharPress(27);

  // AltGr types characters of its own, so only an Alt without it makes a letter an Alt key.
  const bool alt = (mods & kWebAlt) != 0 && (mods & kWebAltGraph) == 0;
  const bool ctrl = (mods & kWebCtrl) != 0 && (mods & kWebAltGraph) == 0;
  if (alt || ctrl) {
    const int letter = LetterOf(key, code);
    if (letter < 0) return std::nullopt;
    if (alt) return ExtendedPress(kLetterScan[letter]);
    return CharPress(letter + 1);
  }
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) return CharPress(key[0]);
  return std::nullopt;
}

bool IsWebBreakKey(std::string_view key, std::string_view code, int mods) {
  // Ctrl+Pause reaches the page as "Pause" or, on some systems, as "Cancel".
  return (mods & kWebCtrl) != 0 && (code == "Pause" || key == "Pause" || key == "Cancel");
}

}  // namespace platform
