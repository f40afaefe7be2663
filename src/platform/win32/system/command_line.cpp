/*
 * Splits the process's UTF-16 command line and narrows each piece; a failed split gives an empty
 * list, without even the program's name.
 */
#include "platform/win32/system/command_line.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/win32/system/wide_text.h"

namespace platform::win32 {

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (wide == nullptr) return args;
  for (int i = 0; i < count; ++i)
    args.push_back(Narrow(wide[i]));
  // The array and its strings are one block, freed together.
  LocalFree(wide);
  return args;
}

}  // namespace platform::win32
