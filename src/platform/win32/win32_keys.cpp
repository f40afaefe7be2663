#include "platform/win32/win32_keys.h"

#include <windows.h>

#include "platform/pc_keys.h"

namespace platform::win32 {

std::optional<KeyPress> TranslateKeyDown(unsigned vk, KeyModifiers mods) {
  if (vk >= VK_F1 && vk <= VK_F10) {
    return FunctionKeyPress(static_cast<int>(vk - VK_F1) + 1, mods.shift, mods.ctrl, mods.alt);
  }
  switch (vk) {
    case VK_F11:
      return ExtendedPress(kScanF11);
    case VK_F12:
      return ExtendedPress(kScanF12);
    case VK_HOME:
      return ExtendedPress(kScanHome);
    case VK_UP:
      return ExtendedPress(kScanUp);
    case VK_PRIOR:
      return ExtendedPress(kScanPageUp);
    case VK_LEFT:
      return ExtendedPress(kScanLeft);
    case VK_RIGHT:
      return ExtendedPress(kScanRight);
    case VK_END:
      return ExtendedPress(kScanEnd);
    case VK_DOWN:
      return ExtendedPress(kScanDown);
    case VK_NEXT:
      return ExtendedPress(kScanPageDown);
    case VK_INSERT:
      return ExtendedPress(kScanInsert);
    case VK_DELETE:
      return ExtendedPress(kScanDelete);
    case VK_RETURN:
      if (mods.alt) return std::nullopt;  // Alt+Enter belongs to the window
      return CharPress(13);
    case VK_BACK:
      return CharPress(8);
    case VK_TAB:
      return CharPress(9);
    case VK_ESCAPE:
      return CharPress(27);
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z') {
    // Letters alone come as characters; with Alt or Ctrl they come from here. Only the left Alt
    // key counts: the right one is AltGr on many layouts, where it types characters of its own
    // (and holds Ctrl with it, so Ctrl+letter counts only without Alt).
    const int letter = static_cast<int>(vk - 'A');
    if (mods.leftAlt) return ExtendedPress(kLetterScan[letter]);
    if (mods.ctrl && !mods.alt) return CharPress(letter + 1);
  }
  return std::nullopt;
}

std::optional<KeyPress> TranslateChar(unsigned character) {
  if (character < 32 || character > 126) return std::nullopt;
  return CharPress(static_cast<int>(character));
}

bool IsBreakKey(unsigned vk, KeyModifiers mods) {
  return vk == VK_CANCEL || (vk == VK_PAUSE && mods.ctrl);
}

bool IsFullscreenToggle(unsigned vk, KeyModifiers mods) {
  return vk == VK_RETURN && mods.alt;
}

bool IsCloseKey(unsigned vk, KeyModifiers mods) {
  return vk == VK_F4 && mods.alt;
}

}  // namespace platform::win32
