// Writing the whole of a text on a file descriptor, through interrupted and partial writes.
//
// The console and its notes, the recorder's outputs and messages, and the screensaver's messages
// all write through it.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `text` on `fd`; 0, or the system's error number of the write that failed.
int WriteFully(int fd, std::string_view text);

}  // namespace platform
