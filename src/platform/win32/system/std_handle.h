// The Windows handle behind one of the program's file descriptors: standard output and error
// through the process's standard handles (which a program given a console later sets anew),
// any other through the C runtime's table. Used by the Win32 console and writing.
#pragma once

#include <windows.h>

namespace platform::win32 {

// INVALID_HANDLE_VALUE or nullptr when `fd` has none.
HANDLE HandleOf(int fd);

// True when `handle` leads anywhere: a file, a pipe, a device or a console. A program started
// from Explorer, or by a program that gave it none, has standard handles that do not.
bool Leads(HANDLE handle);

// True when `handle` is a console (not a file or a pipe it was redirected to).
bool IsConsole(HANDLE handle);

}  // namespace platform::win32
