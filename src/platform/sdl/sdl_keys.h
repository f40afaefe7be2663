// The window's keys as PC text-mode key presses.
//
// Printable characters arrive as text and read as their code. Enter, Backspace, Tab and Esc read
// as 13, 8, 9 and 27, Ctrl+letter as 1..26. Function and cursor keys, and Alt with a letter, read
// as 0 followed by their PC scan code; with Num Lock off, so do the keypad's cursor keys. Keys
// with no PC meaning are dropped.
#pragma once

#include <optional>

#include <SDL.h>

#include "platform/keyboard.h"

namespace platform {

// What a key-down event gives; nothing for keys that arrive as text or have no PC meaning.
std::optional<KeyPress> TranslateKeyDown(const SDL_Keysym& key);

// The code of a text-input character, or nothing for text outside printable ASCII.
std::optional<KeyPress> TranslateText(const char* utf8);

// Ctrl+Pause, the break key of the window.
bool IsBreakKey(const SDL_Keysym& key);

// Alt+Enter, the window's own fullscreen toggle.
bool IsFullscreenToggle(const SDL_Keysym& key);

}  // namespace platform
