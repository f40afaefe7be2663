// The page's keys as PC text-mode key presses, by the same rules as the window's (sdl_keys.h).
//
// The page hands over each key-down as the browser describes it: its `key` value (the character
// it types, or a name such as "PageDown"), its `code` (the physical key, such as "KeyQ") and the
// modifiers held. Printable ASCII reads as its code; Enter, Backspace, Tab and Esc as 13, 8, 9 and
// 27; Ctrl+letter as 1..26; function and cursor keys, and Alt with a letter, as 0 and the PC scan
// code. The browser already turns the keypad into cursor keys when Num Lock is off. Keys with no
// PC meaning give nothing. Plain C++: the page backend calls it, and so do the unit tests.
#pragma once

#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

// The modifiers of a browser key event, as bits.
inline constexpr int kWebShift = 1;
inline constexpr int kWebCtrl = 2;
inline constexpr int kWebAlt = 4;
inline constexpr int kWebAltGraph = 8;  // the right Alt key typing characters of its own (AltGr)

// What a key-down gives; nothing for keys with no PC meaning.
std::optional<KeyPress> TranslateWebKey(std::string_view key, std::string_view code, int mods);

// Ctrl+Pause (Ctrl+Break), the break key of the page.
bool IsWebBreakKey(std::string_view key, std::string_view code, int mods);

}  // namespace platform
