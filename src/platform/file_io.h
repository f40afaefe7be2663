// Reading from and closing a file descriptor that regular_file.h or write_file.h opened: the
// configuration reader's blocks, and the end of its file and of the recorder's outputs. One file
// for each system: posix/file_io.cpp, win32/system/file_io.cpp.
#pragma once

#include <cstddef>

namespace platform {

// Reads up to `size` bytes of `fd` into `buffer`, through interrupted reads; how many in `count`,
// 0 at the end of the file. 0, or the system's error number.
int ReadFromFile(int fd, char* buffer, size_t size, size_t& count);

// Closes `fd`: 0, or the system's error number.
int CloseFile(int fd);

}  // namespace platform
