// Key presses as the tables of the key translation tests write them: a character, an extended
// key's scan code, or no press at all.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace test_support {

inline std::optional<platform::KeyPress> Char(int code) {
  return platform::KeyPress{static_cast<uint8_t>(code), 0};
}
inline std::optional<platform::KeyPress> Ext(int scan) {
  return platform::KeyPress{0, static_cast<uint8_t>(scan)};
}
inline constexpr std::nullopt_t kNone = std::nullopt;

}  // namespace test_support
