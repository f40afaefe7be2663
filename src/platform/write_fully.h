// Writing the whole of a text on a file descriptor, through interrupted and partial writes, and
// through a descriptor set not to block, whose reader it waits for.
//
// The console and its notes, the recorder's outputs and messages, and the screensaver's messages
// all write through it.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `text` on `fd`, waiting while it is full; 0, or the system's error number of the
// write that failed.
int WriteFully(int fd, std::string_view text);

}  // namespace platform
