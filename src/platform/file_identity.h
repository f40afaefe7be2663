// What a file descriptor leads to, told apart from any other file whatever its name: the
// recorder's outputs against each other and against the configuration file read
// (config_file.h). One file for each system: posix/file_identity.cpp (device and inode),
// win32/system/file_identity.cpp (the volume's serial number and the file's index on it).
#pragma once

#include <cstdint>

namespace platform {

// Two descriptors with the same device and file lead to one file or one FIFO.
struct FileIdentity {
  uint64_t device = 0;  // the file system (a Windows volume's serial number)
  uint64_t file = 0;    // the file in it (an inode, a Windows file index)
  bool regular = false;
  bool characterDevice = false;  // a terminal, /dev/null, NUL, a console
};

// False when the system cannot tell (a Windows pipe, which has no number that its handles share).
bool IdentifyFile(int fd, FileIdentity& identity);

}  // namespace platform
