// The page's keys as PC key presses: one table of browser key-downs and what each must give, the
// same as the window gives for the same keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/web/web_keys.h"
#include "support/key_presses.h"

namespace platform {
namespace {

struct WebKeyCase {
  std::string key, code;
  int mods;
  std::optional<KeyPress> expected;  // none: the key-down gives no press
};

using test_support::Char;
using test_support::Ext;
using test_support::kNone;

TEST(WebKeys, TranslatesLikeTheWindow) {
  const std::vector<WebKeyCase> cases = {
      {"q", "KeyQ", 0, Char('q')},
      {"Q", "KeyQ", kWebShift, Char('Q')},
      {" ", "Space", 0, Char(' ')},
      {"~", "Backquote", kWebShift, Char('~')},
      {"7", "Numpad7", 0, Char('7')},  // Num Lock on: the digit
      {"é", "Digit2", 0, kNone},       // outside ASCII
      {"Escape", "Escape", 0, Char(27)},
      {"Enter", "Enter", 0, Char(13)},
      {"Enter", "NumpadEnter", 0, Char(13)},
      {"Enter", "Enter", kWebAlt, kNone},  // the page's fullscreen toggle
      {"Backspace", "Backspace", 0, Char(8)},
      {"Tab", "Tab", kWebShift, Char(9)},
      {"c", "KeyC", kWebCtrl, Char(3)},
      {"z", "KeyZ", kWebCtrl | kWebShift, Char(26)},
      {"1", "Digit1", kWebCtrl, kNone},
      {"q", "KeyQ", kWebAlt, Ext(16)},
      {"x", "KeyX", kWebAlt | kWebCtrl, Ext(45)},
      {"œ", "KeyQ", kWebAlt, Ext(16)},  // Alt types another character: the physical key counts
      {"1", "Digit1", kWebAlt, kNone},
      {"@", "KeyQ", kWebAltGraph | kWebAlt | kWebCtrl, Char('@')},  // AltGr types its character
      {"F1", "F1", 0, Ext(59)},
      {"F10", "F10", 0, Ext(68)},
      {"F1", "F1", kWebShift, Ext(84)},
      {"F10", "F10", kWebCtrl, Ext(103)},
      {"F10", "F10", kWebAlt, Ext(113)},  // reads as q: ends the show
      {"F11", "F11", 0, Ext(133)},
      {"F12", "F12", 0, Ext(134)},
      {"F13", "F13", 0, kNone},
      {"Home", "Home", 0, Ext(71)},
      {"ArrowUp", "ArrowUp", 0, Ext(72)},
      {"PageUp", "PageUp", 0, Ext(73)},
      {"ArrowLeft", "ArrowLeft", 0, Ext(75)},
      {"ArrowRight", "ArrowRight", 0, Ext(77)},
      {"End", "End", 0, Ext(79)},
      {"ArrowDown", "ArrowDown", 0, Ext(80)},
      {"PageDown", "PageDown", 0, Ext(81)},  // reads as Q: ends the show
      {"PageDown", "Numpad3", 0, Ext(81)},   // the keypad with Num Lock off
      {"Insert", "Numpad0", 0, Ext(82)},
      {"Delete", "Delete", 0, Ext(83)},
      {"Shift", "ShiftLeft", kWebShift, kNone},
      {"Control", "ControlLeft", kWebCtrl, kNone},
      {"Dead", "BracketLeft", 0, kNone},
      {"Unidentified", "", 0, kNone},
  };
  for (const WebKeyCase& c : cases) {
    SCOPED_TRACE(c.key + " / " + c.code + " mods " + std::to_string(c.mods));
    const std::optional<KeyPress> got = TranslateWebKey(c.key, c.code, c.mods);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->code, c.expected->code);
      EXPECT_EQ(got->scan, c.expected->scan);
    }
  }
}

TEST(WebKeys, BreakKey) {
  EXPECT_TRUE(IsWebBreakKey("Pause", "Pause", kWebCtrl));
  EXPECT_TRUE(IsWebBreakKey("Cancel", "Pause", kWebCtrl));
  EXPECT_FALSE(IsWebBreakKey("Pause", "Pause", 0));
  EXPECT_FALSE(IsWebBreakKey("c", "KeyC", kWebCtrl));
}

}  // namespace
}  // namespace platform
