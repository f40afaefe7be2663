// 16-bit whole numbers of the show.
//
// The show keeps its numbers in 16-bit signed fields but computes in int. Storing goes through
// these two helpers, so that every narrowing is visible: Wrap16 keeps the low 16 bits as two's
// complement (what a 16-bit register does), Sat16 holds a value at the ends of the range.
#pragma once

#include <cstdint>

namespace base {

// The low 16 bits of v, read as a signed number: 32768 becomes -32768, 65541 becomes 5.
constexpr int16_t Wrap16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu));
}

// v held to -32768..32767.
constexpr int16_t Sat16(int32_t v) {
  return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}

}  // namespace base
