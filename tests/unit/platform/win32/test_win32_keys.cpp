// The Windows window's key table: each key-down and character the window can get, and the PC key
// presses it reads as, by the same rules as the SDL window's (test_sdl_keys.cpp).
#include "platform/win32/win32_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

namespace platform::win32 {
namespace {

// The flags are positional: the first stands for Shift, the second for Ctrl, the third is set for
// either Alt and the fourth for the left Alt alone. A new flag placed between them would silently
// change the meaning of the constants below.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false, false};
constexpr KeyModifiers kCtrl{false, true, false, false};
constexpr KeyModifiers kLeftAlt{false, false, true, true};
// Windows reports AltGr as Ctrl and Alt together, so only the missing fourth flag tells it from a
// real Alt chord. With 'Q' as the key, kLeftAlt must give {0, 16} while kAltGr must give nothing.
constexpr KeyModifiers kAltGr{false, true, true, false};  // the right Alt, with Ctrl

// An empty `expected` means that the key-down itself gives no press, because it arrives as a
// character, belongs to the window or is a bare modifier.
struct KeyCase {
  const char* name;
  unsigned vk;
  KeyModifiers mods;
  std::optional<KeyPress> expected;
};

// Turning the optional into text lets one EXPECT_EQ compare presence, code and scan together, and
// a failure then prints readable values such as "0,59" or "nothing".
std::string Show(const std::optional<KeyPress>& p) {
  if (!p) return "nothing";
  return std::to_string(p->code) + "," + std::to_string(p->scan);
}

TEST(Win32Keys, KeyDownsReadAsThePcKeys) {
  // Extended keys have code 0 and their number in `scan`; the others have their character in
  // `code` and scan 0. F1 to F10 run in steps of one from 59 plain, so F10 is 59 + 9 = 68. Ctrl
  // with a letter gives the letter's place in the alphabet: 'C' - 'A' + 1 = 3.
  const KeyCase cases[] = {
      {"F1", VK_F1, kNone, KeyPress{0, 59}},
      {"F10", VK_F10, kNone, KeyPress{0, 68}},
      {"Shift+F1", VK_F1, kShift, KeyPress{0, 84}},
      {"Ctrl+F10", VK_F10, kCtrl, KeyPress{0, 103}},
      {"Alt+F10", VK_F10, kLeftAlt, KeyPress{0, 113}},  // reads as Q: ends the show
      {"F11", VK_F11, kNone, KeyPress{0, 133}},
      {"F12", VK_F12, kNone, KeyPress{0, 134}},
      {"Home", VK_HOME, kNone, KeyPress{0, 71}},
      {"Up", VK_UP, kNone, KeyPress{0, 72}},
      {"PageUp", VK_PRIOR, kNone, KeyPress{0, 73}},
      {"Left", VK_LEFT, kNone, KeyPress{0, 75}},
      {"Right", VK_RIGHT, kNone, KeyPress{0, 77}},
      {"End", VK_END, kNone, KeyPress{0, 79}},
      {"Down", VK_DOWN, kNone, KeyPress{0, 80}},
      {"PageDown", VK_NEXT, kNone, KeyPress{0, 81}},  // reads as Q: ends the show
      {"Insert", VK_INSERT, kNone, KeyPress{0, 82}},
      {"Delete", VK_DELETE, kNone, KeyPress{0, 83}},
      {"Enter", VK_RETURN, kNone, KeyPress{13, 0}},
      {"Alt+Enter is the window's", VK_RETURN, kLeftAlt, std::nullopt},
      {"Backspace", VK_BACK, kNone, KeyPress{8, 0}},
      {"Tab", VK_TAB, kNone, KeyPress{9, 0}},
      {"Esc", VK_ESCAPE, kNone, KeyPress{27, 0}},
      {"Ctrl+A", 'A', kCtrl, KeyPress{1, 0}},
      {"Ctrl+C", 'C', kCtrl, KeyPress{3, 0}},
      {"Ctrl+Z", 'Z', kCtrl, KeyPress{26, 0}},
      {"Alt+Q", 'Q', kLeftAlt, KeyPress{0, 16}},
      {"Alt+X", 'X', kLeftAlt, KeyPress{0, 45}},
      {"a letter alone comes as a character", 'Q', kNone, std::nullopt},
      {"AltGr+Q types a character of its own", 'Q', kAltGr, std::nullopt},
      {"a digit comes as a character", '7', kNone, std::nullopt},
      {"the keypad's digit with Num Lock on", VK_NUMPAD3, kNone, std::nullopt},
      {"Shift alone", VK_SHIFT, kShift, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Show(TranslateKeyDown(c.vk, c.mods)), Show(c.expected)) << c.name;
  }
}

TEST(Win32Keys, OnlyPrintableCharactersComeFromCharacters) {
  // The character goes into `code` with scan 0. Space (32) and '~' (126) are the two ends of the
  // printable ASCII range, so a bound that is off by one fails here.
  EXPECT_EQ(Show(TranslateChar('q')), "113,0");
  EXPECT_EQ(Show(TranslateChar('Q')), "81,0");
  EXPECT_EQ(Show(TranslateChar(' ')), "32,0");
  EXPECT_EQ(Show(TranslateChar('~')), "126,0");
  // Their key-downs give these: no second press.
  for (const unsigned control : {3u, 8u, 9u, 13u, 27u, 127u})
    EXPECT_EQ(Show(TranslateChar(control)), "nothing") << control;
  EXPECT_EQ(Show(TranslateChar(0xE9)), "nothing");  // é: no PC text-mode code of its own
}

// Alt+Enter must be claimed here and also give no press in the table above, or one keystroke would
// both toggle fullscreen and reach the program. The FALSE lines show that the modifier is required
// in each case.
TEST(Win32Keys, TheWindowsOwnKeys) {
  EXPECT_TRUE(IsBreakKey(VK_CANCEL, kCtrl));
  EXPECT_TRUE(IsBreakKey(VK_PAUSE, kCtrl));
  EXPECT_FALSE(IsBreakKey(VK_PAUSE, kNone));
  EXPECT_TRUE(IsFullscreenToggle(VK_RETURN, kLeftAlt));
  EXPECT_FALSE(IsFullscreenToggle(VK_RETURN, kNone));
  EXPECT_TRUE(IsCloseKey(VK_F4, kLeftAlt));
  EXPECT_FALSE(IsCloseKey(VK_F4, kNone));
}

}  // namespace
}  // namespace platform::win32
