// The window's keys as PC key presses: one table of key-down events and what each must give.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"
#include "support/key_presses.h"

namespace platform {
namespace {

struct KeyCase {
  std::string name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::optional<KeyPress> expected;  // none: the key-down gives no press
};

using test_support::Char;
using test_support::Ext;
using test_support::kNone;

// The scancode of a keycode on a US layout (SDL's default keymap, without SDL being started).
SDL_Scancode ScancodeOf(SDL_Keycode sym) {
  if ((sym & SDLK_SCANCODE_MASK) != 0) return static_cast<SDL_Scancode>(sym & ~SDLK_SCANCODE_MASK);
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + sym - SDLK_a);
  if (sym >= SDLK_1 && sym <= SDLK_9)
    return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + sym - SDLK_1);
  switch (sym) {
    case SDLK_0:
      return SDL_SCANCODE_0;
    case SDLK_RETURN:
      return SDL_SCANCODE_RETURN;
    case SDLK_ESCAPE:
      return SDL_SCANCODE_ESCAPE;
    case SDLK_BACKSPACE:
      return SDL_SCANCODE_BACKSPACE;
    case SDLK_TAB:
      return SDL_SCANCODE_TAB;
    case SDLK_SPACE:
      return SDL_SCANCODE_SPACE;
    case SDLK_DELETE:
      return SDL_SCANCODE_DELETE;
    default:
      ADD_FAILURE() << "no scancode for keycode " << sym;
      return SDL_SCANCODE_UNKNOWN;
  }
}

// A key identified by its keycode, with its scancode on a US layout.
KeyCase Key(std::string name, SDL_Keycode sym, Uint16 mod, std::optional<KeyPress> expected) {
  return {std::move(name), ScancodeOf(sym), sym, mod, expected};
}

std::vector<KeyCase> KeyDownCases() {
  std::vector<KeyCase> cases = {
      // Characters come as text; their key-downs give nothing, whatever Shift does.
      Key("a", SDLK_a, KMOD_NONE, kNone),
      Key("Shift+a", SDLK_a, KMOD_LSHIFT, kNone),
      Key("1", SDLK_1, KMOD_NONE, kNone),
      Key("space", SDLK_SPACE, KMOD_NONE, kNone),
      // The control characters of the named keys.
      Key("Enter", SDLK_RETURN, KMOD_NONE, Char(13)),
      Key("keypad Enter", SDLK_KP_ENTER, KMOD_NONE, Char(13)),
      Key("Shift+Enter", SDLK_RETURN, KMOD_RSHIFT, Char(13)),
      Key("Backspace", SDLK_BACKSPACE, KMOD_NONE, Char(8)),
      Key("Tab", SDLK_TAB, KMOD_NONE, Char(9)),
      Key("Esc", SDLK_ESCAPE, KMOD_NONE, Char(27)),
      // Ctrl+letter is the letter's control code; Ctrl+C is character 3, not the break key.
      Key("Ctrl+a", SDLK_a, KMOD_LCTRL, Char(1)),
      Key("Ctrl+c", SDLK_c, KMOD_LCTRL, Char(3)),
      Key("right Ctrl+q", SDLK_q, KMOD_RCTRL, Char(17)),
      Key("Ctrl+Shift+z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Char(26)),
      // Function keys: plain, Shift, Ctrl, Alt; Alt wins over Ctrl, Ctrl over Shift.
      Key("F1", SDLK_F1, KMOD_NONE, Ext(59)),
      Key("F5", SDLK_F5, KMOD_NONE, Ext(63)),
      Key("F10", SDLK_F10, KMOD_NONE, Ext(68)),
      Key("Shift+F1", SDLK_F1, KMOD_LSHIFT, Ext(84)),
      Key("Shift+F10", SDLK_F10, KMOD_RSHIFT, Ext(93)),
      Key("Ctrl+F1", SDLK_F1, KMOD_LCTRL, Ext(94)),
      Key("Ctrl+F10", SDLK_F10, KMOD_RCTRL, Ext(103)),
      Key("Alt+F1", SDLK_F1, KMOD_LALT, Ext(104)),
      Key("Alt+F10", SDLK_F10, KMOD_RALT, Ext(113)),
      Key("Ctrl+Shift+F2", SDLK_F2, KMOD_LCTRL | KMOD_LSHIFT, Ext(95)),
      Key("Ctrl+Alt+F3", SDLK_F3, KMOD_LCTRL | KMOD_LALT, Ext(106)),
      Key("F11", SDLK_F11, KMOD_NONE, Ext(133)),
      Key("F12", SDLK_F12, KMOD_NONE, Ext(134)),
      // The cursor block.
      Key("Home", SDLK_HOME, KMOD_NONE, Ext(71)),
      Key("Up", SDLK_UP, KMOD_NONE, Ext(72)),
      Key("PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)),
      Key("Left", SDLK_LEFT, KMOD_NONE, Ext(75)),
      Key("Right", SDLK_RIGHT, KMOD_NONE, Ext(77)),
      Key("End", SDLK_END, KMOD_NONE, Ext(79)),
      Key("Down", SDLK_DOWN, KMOD_NONE, Ext(80)),
      Key("PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)),
      Key("Ins", SDLK_INSERT, KMOD_NONE, Ext(82)),
      Key("Del", SDLK_DELETE, KMOD_NONE, Ext(83)),
      // The keypad is the cursor block with Num Lock off; with it on its digits come as text.
      Key("keypad 7", SDLK_KP_7, KMOD_NONE, Ext(71)),
      Key("keypad 8", SDLK_KP_8, KMOD_NONE, Ext(72)),
      Key("keypad 9", SDLK_KP_9, KMOD_NONE, Ext(73)),
      Key("keypad 4", SDLK_KP_4, KMOD_NONE, Ext(75)),
      Key("keypad 6", SDLK_KP_6, KMOD_NONE, Ext(77)),
      Key("keypad 1", SDLK_KP_1, KMOD_NONE, Ext(79)),
      Key("keypad 2", SDLK_KP_2, KMOD_NONE, Ext(80)),
      Key("keypad 3", SDLK_KP_3, KMOD_NONE, Ext(81)),
      Key("keypad 0", SDLK_KP_0, KMOD_NONE, Ext(82)),
      Key("keypad .", SDLK_KP_PERIOD, KMOD_NONE, Ext(83)),
      Key("keypad 5", SDLK_KP_5, KMOD_NONE, kNone),
      Key("Num Lock keypad 3", SDLK_KP_3, KMOD_NUM, kNone),
      Key("Num Lock keypad 8", SDLK_KP_8, KMOD_NUM, kNone),
      // The window's own keys and keys with no PC meaning.
      Key("Alt+Enter", SDLK_RETURN, KMOD_LALT, kNone),
      Key("Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, kNone),
      Key("Ctrl+Pause", SDLK_PAUSE, KMOD_LCTRL, kNone),
      Key("Pause", SDLK_PAUSE, KMOD_NONE, kNone),
      Key("left Shift", SDLK_LSHIFT, KMOD_LSHIFT, kNone),
      Key("Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, kNone),
  };
  // Alt+letter is the scan code of the letter's key, row by row of the PC keyboard.
  const std::pair<const char*, int> rows[] = {
      {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& [letters, firstScan] : rows) {
    for (int i = 0; letters[i] != '\0'; ++i) {
      const SDL_Keycode sym = static_cast<SDL_Keycode>(letters[i]);
      cases.push_back(Key(std::string("Alt+") + letters[i], sym, KMOD_LALT, Ext(firstScan + i)));
    }
  }
  // The right Alt key is AltGr on many layouts: its letters come as text, or with Ctrl as
  // Ctrl+letter.
  cases.push_back(Key("right Alt+q", SDLK_q, KMOD_RALT, kNone));
  cases.push_back(Key("right Alt+Ctrl+m", SDLK_m, KMOD_RALT | KMOD_LCTRL, Char(13)));
  return cases;
}

std::string Show(const std::optional<KeyPress>& press) {
  if (!press) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "{%d, %d}", press->code, press->scan);
  return text;
}

TEST(SdlKeys, KeyDownTranslatesToPcKeyPresses) {
  for (const KeyCase& c : KeyDownCases()) {
    const SDL_Keysym keysym{c.scancode, c.sym, c.mod, 0};
    EXPECT_EQ(Show(TranslateKeyDown(keysym)), Show(c.expected)) << c.name;
  }
}

TEST(SdlKeys, TextGivesPrintableAsciiOnly) {
  const std::pair<const char*, std::optional<KeyPress>> cases[] = {
      {"a", Char('a')}, {"Q", Char('Q')},    {" ", Char(32)}, {"~", Char(126)},
      {"0", Char('0')}, {"\x7f", kNone},     {"\x1b", kNone}, {"", kNone},
      {"ab", kNone},    {"\xc3\xa9", kNone},  // e acute: outside ASCII
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Show(TranslateText(text)), Show(expected)) << "text \"" << text << "\"";
  }
}

TEST(SdlKeys, CtrlPauseIsTheBreakKeyAndAltEnterTheFullscreenToggle) {
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    bool isBreak, isToggle;
  };
  const Case cases[] = {
      {"Ctrl+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, true, false},
      {"right Ctrl+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL, true, false},
      {"Ctrl+Shift+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL | KMOD_LSHIFT, true, false},
      {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, false, false},
      {"Shift+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT, false, false},
      {"Ctrl+c", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, false, false},
      {"Ctrl+Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_LCTRL, false, false},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false, true},
      {"right Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT, false, true},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT, false, true},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false, false},
      {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, false, false},
      {"Alt+e", SDL_SCANCODE_E, SDLK_e, KMOD_LALT, false, false},
  };
  for (const Case& c : cases) {
    const SDL_Keysym keysym{c.scancode, c.sym, c.mod, 0};
    EXPECT_EQ(IsBreakKey(keysym), c.isBreak) << c.name;
    EXPECT_EQ(IsFullscreenToggle(keysym), c.isToggle) << c.name;
  }
}

}  // namespace
}  // namespace platform
