// The screen as a PNG picture, written here byte for byte: the signature, the header (640 x 480,
// indexed colour, 4 bits a pixel), the palette of the screen's 16 colours, the pixels as one zlib
// stream (zlib_stream.h) of rows with no filter, and the end. Each pixel is its palette index, so
// the picture holds exactly the screen. Needs no library; libpng reads it (the tests compare).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.h"

namespace recorder {

// The CRC-32 of `bytes` (ISO 3309, as PNG's chunks end with it).
uint32_t Crc32(std::span<const uint8_t> bytes);

// The whole PNG file of `screen`.
std::vector<uint8_t> PngPicture(const platform::Screen& screen);

}  // namespace recorder
