// The system's own text of a Windows error code (GetLastError), for the lines that tell why a
// call failed. Used by the platform's Windows twins (win32/system/) and by the Windows backend
// (win32/).
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// FormatMessageW's text of `error` as UTF-8, without the line end and the full stop it ends
// with; empty when the system has none.
std::string SystemErrorText(DWORD error);

// That text, or "error N" when the system has none: a reason that is never empty.
std::string SystemErrorReason(DWORD error);

}  // namespace platform::win32
