#include "platform/sdl/sdl_keys.h"

#include "platform/pc_keys.h"

namespace platform {

namespace {

// With Num Lock off the keypad is the cursor block: 7 Home, 8 Up, 9 PgUp, 4 Left, 6 Right,
// 1 End, 2 Down, 3 PgDn, 0 Ins, . Del. With it on, the keypad's digits arrive as text.
std::optional<KeyPress> KeypadCursorKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return ExtendedPress(kScanHome);
    case SDL_SCANCODE_KP_8:
      return ExtendedPress(kScanUp);
    case SDL_SCANCODE_KP_9:
      return ExtendedPress(kScanPageUp);
    case SDL_SCANCODE_KP_4:
      return ExtendedPress(kScanLeft);
    case SDL_SCANCODE_KP_6:
      return ExtendedPress(kScanRight);
    case SDL_SCANCODE_KP_1:
      return ExtendedPress(kScanEnd);
    case SDL_SCANCODE_KP_2:
      return ExtendedPress(kScanDown);
    case SDL_SCANCODE_KP_3:
      return ExtendedPress(kScanPageDown);
    case SDL_SCANCODE_KP_0:
      return ExtendedPress(kScanInsert);
    case SDL_SCANCODE_KP_PERIOD:
      return ExtendedPress(kScanDelete);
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
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    return FunctionKeyPress(sym - SDLK_F1 + 1, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
                            (mod & KMOD_ALT) != 0);
  }
  switch (sym) {
    case SDLK_F11:
      return ExtendedPress(kScanF11);
    case SDLK_F12:
      return ExtendedPress(kScanF12);
    case SDLK_HOME:
      return ExtendedPress(kScanHome);
    case SDLK_UP:
      return ExtendedPress(kScanUp);
    case SDLK_PAGEUP:
      return ExtendedPress(kScanPageUp);
    case SDLK_LEFT:
      return ExtendedPress(kScanLeft);
    case SDLK_RIGHT:
      return ExtendedPress(kScanRight);
    case SDLK_END:
      return ExtendedPress(kScanEnd);
    case SDLK_DOWN:
      return ExtendedPress(kScanDown);
    case SDLK_PAGEDOWN:
      return ExtendedPress(kScanPageDown);
    case SDLK_INSERT:
      return ExtendedPress(kScanInsert);
    case SDLK_DELETE:
      return ExtendedPress(kScanDelete);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (mod & KMOD_ALT) return std::nullopt;  // Alt+Enter belongs to the window
      return CharPress(13);
    case SDLK_BACKSPACE:
      return CharPress(8);
    case SDLK_TAB:
      return CharPress(9);
    case SDLK_ESCAPE:
      return CharPress(27);
    default:
      break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    // Letters alone come as text; with Alt or Ctrl they come from here. Only the left Alt key
    // counts: the right one is AltGr on many layouts, where it types characters of its own.
    const int letter = sym - SDLK_a;
    if (mod & KMOD_LALT) return ExtendedPress(kLetterScan[letter]);
    if (mod & KMOD_CTRL) return CharPress(letter + 1);
  }
  return std::nullopt;
}

std::optional<KeyPress> TranslateText(const char* utf8) {
  const unsigned char c = static_cast<unsigned char>(utf8[0]);
  if (c < 32 || c > 126 || utf8[1] != '\0') return std::nullopt;
  return CharPress(c);
}

bool IsBreakKey(const SDL_Keysym& key) {
  return key.scancode == SDL_SCANCODE_PAUSE && (key.mod & KMOD_CTRL) != 0;
}

bool IsFullscreenToggle(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace platform
