// A zlib stream (RFC 1950) of bytes, for the PNG picture's image data: the header, one deflate
// block (RFC 1951) with the format's fixed Huffman codes, and the Adler-32 of the bytes.
//
// The block holds each byte as a literal, except that a run of one byte value is sent as copies
// of the byte before (matches at distance 1, up to 258 bytes each). A screen of the show is
// mostly black, so its rows are mostly such runs: a frame of 150 KB becomes a few KB, with no
// search and no tables of its own. Any reader of zlib streams reads it (the tests use zlib's).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace recorder {

// Adler-32 of `bytes`, as a zlib stream ends with it.
uint32_t Adler32(std::span<const uint8_t> bytes);

// `bytes` as a zlib stream.
std::vector<uint8_t> ZlibStream(std::span<const uint8_t> bytes);

}  // namespace recorder
