// The sixteen colours of the screen, fixed for the whole run.
//
// Index c + 8 is the bright shade of index c for c = 1..7; the show relies on that pairing when it
// dims a spark. Backends that show the screen turn indices into colours through this table.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t r, g, b;
};

inline constexpr int kColorCount = 16;

// The colours the program names.
inline constexpr int kBlack = 0;  // the background and the colour of every erase
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightCyan = 11;
inline constexpr int kWhite = 15;
// Index c + kBrightOffset is the bright shade of index c, for c = 1..7.
inline constexpr int kBrightOffset = 8;

inline constexpr std::array<Rgb, kColorCount> kPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

}  // namespace platform
