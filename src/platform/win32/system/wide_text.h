// Text between the program's UTF-8 and the UTF-16 of Windows' wide-character calls, for paths
// in any language and for console and dialog text. Used by the platform's Windows twins
// (windows/) and by the Windows backend (win32/); plain C++, no <windows.h>.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace platform::win32
