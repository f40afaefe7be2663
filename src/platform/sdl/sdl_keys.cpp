#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

// PC scan codes of the letter keys, a..z, which Alt+letter reads as.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

std::optional<KeyPress> Extended(int scan) {
  return KeyPress{0, static_cast<uint8_t>(scan)};
}
std::optional<KeyPress> Char(int code) {
  return KeyPress{static_cast<uint8_t>(code), 0};
}

// F1..F10 read as 59..68 plain, 84..93 with Shift, 94..103 with Ctrl, 104..113 with Alt.
std::optional<KeyPress> FunctionKey(int n, Uint16 mod) {
  if (mod & KMOD_ALT) return Extended(104 + n);
  if (mod & KMOD_CTRL) return Extended(94 + n);
  if (mod & KMOD_SHIFT) return Extended(84 + n);
  return Extended(59 + n);
}

// With Num Lock off the keypad is the cursor block: 7 Home, 8 Up, 9 PgUp, 4 Left, 6 Right,
// 1 End, 2 Down, 3 PgDn, 0 Ins, . Del. With it on, the keypad's digits arrive as text.
std::optional<KeyPress> KeypadCursorKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return Extended(71);
    case SDL_SCANCODE_KP_8:
      return Extended(72);
    case SDL_SCANCODE_KP_9:
      return Extended(73);
    case SDL_SCANCODE_KP_4:
      return Extended(75);
    case SDL_SCANCODE_KP_6:
      return Extended(77);
    case SDL_SCANCODE_KP_1:
      return Extended(79);
    case SDL_SCANCODE_KP_2:
      return Extended(80);
    case SDL_SCANCODE_KP_3:
      return Extended(81);
    case SDL_SCANCODE_KP_0:
      return Extended(82);
    case SDL_SCANCODE_KP_PERIOD:
      return Extended(83);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyPress> TranslateKeyDown(const SDL_Keysym& key) {
  const SDL_Keycode sym = key.sym;
  const Uint16 mod = key.mod;
  if ((mod & KMOD_NUM) == 0) {
    if (const auto press = KeypadCursorKey(key.scancode)) return press;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return FunctionKey(sym - SDLK_F1, mod);
  switch (sym) {
    case SDLK_F11:
      return Extended(133);
    case SDLK_F12:
      return Extended(134);
    case SDLK_HOME:
      return Extended(71);
    case SDLK_UP:
      return Extended(72);
    case SDLK_PAGEUP:
      return Extended(73);
    case SDLK_LEFT:
      return Extended(75);
    case SDLK_RIGHT:
      return Extended(77);
    case SDLK_END:
      return Extended(79);
    case SDLK_DOWN:
      return Extended(80);
    case SDLK_PAGEDOWN:
      return Extended(81);
    case SDLK_INSERT:
      return Extended(82);
    case SDLK_DELETE:
      return Extended(83);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (mod & KMOD_ALT) return std::nullopt;  // Alt+Enter belongs to the window
      return Char(13);
    case SDLK_BACKSPACE:
      return Char(8);
    case SDLK_TAB:
      return Char(9);
    case SDLK_ESCAPE:
      return Char(27);
    default:
      break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    // Letters alone come as text; with Alt or Ctrl they come from here. Only the left Alt key
    // counts: the right one is AltGr on many layouts, where it types characters of its own.
    const int letter = sym - SDLK_a;
    if (mod & KMOD_LALT) return Extended(kLetterScan[letter]);
    if (mod & KMOD_CTRL) return Char(letter + 1);
  }
  return std::nullopt;
}

std::optional<KeyPress> TranslateText(const char* utf8) {
  const unsigned char c = static_cast<unsigned char>(utf8[0]);
  if (c < 32 || c > 126 || utf8[1] != '\0') return std::nullopt;
  return Char(c);
}

bool IsBreakKey(const SDL_Keysym& key) {
  return key.scancode == SDL_SCANCODE_PAUSE && (key.mod & KMOD_CTRL) != 0;
}

bool IsFullscreenToggle(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace platform
