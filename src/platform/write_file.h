// The files a program writes (the recorder's outputs): opening what is at a path without blocking
// and without changing it, or creating a file; whether a path is a FIFO, whose reader an opening
// may wait for; emptying a file and taking a created one away again. One file for each system:
// posix/write_file.cpp, win32/system/write_file.cpp (paths in UTF-8 there, and a named pipe where
// POSIX systems have a FIFO). What a descriptor leads to: file_identity.h.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class WriteOpening {
  kExisting,  // only what is there: ENOENT when nothing is
  kNew,       // only where nothing is, which makes a new file: EEXIST when something is
  kAny,       // what is there, else a new file
};

// Opens `path` to write, for write() and close(), and never empties what is there. It never
// blocks: a FIFO that no one has open for reading (on Windows a named pipe that its reader has not
// made, or whose every instance is taken) gives ENXIO at once. -1 with errno on a failure.
int OpenToWrite(const std::string& path, WriteOpening how);

// True when `path` is a FIFO (on Windows, names a named pipe: \\.\pipe\NAME).
bool IsFifo(const std::string& path);
// What the system calls it, for messages: "FIFO", on Windows "named pipe".
std::string_view FifoName();

// Empties the file `fd` leads to; 0 or the system's error number.
int EmptyFile(int fd);

// Takes the file at `path` away.
void RemoveFile(const std::string& path);

}  // namespace platform
