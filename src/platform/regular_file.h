// Opening a file to read only when it is a regular file, without ever blocking, and saying why
// not in the user's terms. The configuration reader (config/config_file.cpp) opens its file so.
// One file for each system: posix/regular_file.cpp, win32/system/regular_file.cpp.
#pragma once

#include <string>

namespace platform {

// A file descriptor to read `path` (UTF-8 on Windows) from, which the caller closes with close();
// -1 when it cannot be opened or is not a regular file (a directory, a device, a FIFO), with why
// in `why`. Opening never blocks, not even on a FIFO.
int OpenRegularFile(const std::string& path, std::string& why);

}  // namespace platform
