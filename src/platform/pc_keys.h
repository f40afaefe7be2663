// The PC text-mode key presses that the window's and the page's keys translate into: the scan
// codes of the keys that read as 0 and a code, and the presses built from them.
//
// Used by the key translators of the window backend (sdl/sdl_keys.cpp) and the page backend
// (web/web_keys.cpp), so that both give the same presses for the same keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace platform {

// The scan codes of the cursor block and of F11, F12.
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPageUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPageDown = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;
inline constexpr uint8_t kScanF11 = 133;
inline constexpr uint8_t kScanF12 = 134;

// The scan codes of the letter keys, a..z, which Alt+letter reads as.
inline constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A key that reads as 0, then `scan`.
inline std::optional<KeyPress> ExtendedPress(int scan) {
  return KeyPress{0, static_cast<uint8_t>(scan)};
}
// A key that reads as the character `code`.
inline std::optional<KeyPress> CharPress(int code) {
  return KeyPress{static_cast<uint8_t>(code), 0};
}

// F1..F10 (n = 1..10) read as 59..68 plain, 84..93 with Shift, 94..103 with Ctrl, 104..113 with
// Alt; Alt counts before Ctrl, Ctrl before Shift.
inline std::optional<KeyPress> FunctionKeyPress(int n, bool shift, bool ctrl, bool alt) {
  if (alt) return ExtendedPress(103 + n);
  if (ctrl) return ExtendedPress(93 + n);
  if (shift) return ExtendedPress(83 + n);
  return ExtendedPress(58 + n);
}

}  // namespace platform
