// The files a program writes (the recorder's outputs): opening one to write, telling what it is,
// emptying it and taking it away again. One file for each system: posix/write_file.cpp,
// win32/write_file.cpp (paths in UTF-8 there).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Opens `path` to write, for write() and close(): with `onlyNew`, only when nothing is there yet
// (which makes a new file); else what is there, or a new file. -1 with errno on a failure (EEXIST
// for `onlyNew` when something is there).
int OpenToWrite(const std::string& path, bool onlyNew);

// What a file descriptor leads to. Two descriptors with the same device and file lead to one
// file or one pipe.
struct FileIdentity {
  uint64_t device = 0;  // the file system (a Windows volume's serial number)
  uint64_t file = 0;    // the file in it
  bool regular = false;
  bool characterDevice = false;  // a terminal, /dev/null, NUL
};
// False when the system cannot tell.
bool IdentifyFile(int fd, FileIdentity& identity);

// Empties the file `fd` leads to; 0 or the system's error number.
int EmptyFile(int fd);

// Takes the file at `path` away.
void RemoveFile(const std::string& path);

}  // namespace platform
