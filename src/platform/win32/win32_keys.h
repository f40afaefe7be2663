// The Windows window's keys as PC text-mode key presses, by the rules of the SDL window
// (sdl/sdl_keys.h): printable characters arrive as characters (WM_CHAR) and read as their code;
// Enter, Backspace, Tab and Esc read as 13, 8, 9 and 27, Ctrl+letter as 1..26; function and
// cursor keys, and the left Alt with a letter, read as 0 followed by their PC scan code. With
// Num Lock off the keypad's keys arrive as the cursor keys they are. Keys with no PC meaning are
// dropped. No <windows.h> here: virtual-key codes are plain numbers.
#pragma once

#include <optional>

#include "platform/keyboard.h"

namespace platform::win32 {

// The modifier keys held at a key-down.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;      // either Alt key (AltGr holds the right one and Ctrl)
  bool leftAlt = false;  // the left Alt key
};

// What a key-down (WM_KEYDOWN or WM_SYSKEYDOWN) of the virtual key `vk` gives; nothing for keys
// that arrive as characters or have no PC meaning.
std::optional<KeyPress> TranslateKeyDown(unsigned vk, KeyModifiers mods);

// The code of a typed character (WM_CHAR), or nothing outside printable ASCII: control
// characters come from their key-downs.
std::optional<KeyPress> TranslateChar(unsigned character);

// Ctrl+Break (VK_CANCEL, or Pause with Ctrl held), the break key of the window.
bool IsBreakKey(unsigned vk, KeyModifiers mods);

// Alt+Enter, the window's own fullscreen toggle.
bool IsFullscreenToggle(unsigned vk, KeyModifiers mods);

// Alt+F4, the window's own close, which Windows turns into a close of the window.
bool IsCloseKey(unsigned vk, KeyModifiers mods);

}  // namespace platform::win32
