/*
 * Turns a Windows error code into UTF-8 text; SystemErrorReason builds on SystemErrorText and
 * falls back to the number.
 */
#include "platform/win32/system/system_error.h"

#include "platform/win32/system/wide_text.h"

namespace platform::win32 {

std::string SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view why = n != 0 ? std::wstring_view(text, n) : std::wstring_view();
  while (!why.empty() && (why.back() == L'\n' || why.back() == L'\r' || why.back() == L'.'))
    why.remove_suffix(1);
  std::string utf8 = Narrow(why);
  // Freed only now, since `why` looks into this buffer until Narrow has converted it; after a
  // failed call `text` is null, which LocalFree accepts.
  LocalFree(text);
  return utf8;
}

std::string SystemErrorReason(DWORD error) {
  const std::string text = SystemErrorText(error);
  return text.empty() ? "error " + std::to_string(error) : text;
}

}  // namespace platform::win32
