// The run-time services: ending the program, the run-time error report's text, the program's own
// path and name (those two from the system: posix/program_path.cpp, win32/system/program_path.cpp).
//
// Ending the program unwinds to the entry point (RunProgram in app/) by the ProgramEnd exception,
// so that an end from deep inside start-up or the key reading runs no further step of the show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct ProgramEnd {
  int exitCode;
};

// Ends the program at once with `exitCode`.
[[noreturn]] void EndProgram(int exitCode);

// Where a run-time error happened: the failing operation and a position within it.
struct ErrorPlace {
  uint16_t operation;
  uint16_t offset;
};

// Operations named in the place of a run-time error report.
inline constexpr uint16_t kPlaceConfigRead = 0x0001;   // reading a number
inline constexpr uint16_t kPlaceConfigSkip = 0x0002;   // passing over the rest of a line
inline constexpr uint16_t kPlaceConfigClose = 0x0003;  // closing the file
inline constexpr uint16_t kPlaceConsole = 0x0004;      // writing a console line

// The report line of a run-time error, "Runtime error NNN at XXXX:XXXX.", without its line end;
// the console writes it (RuntimeError, console.h).
std::string RuntimeErrorText(int code, ErrorPlace place);

// The full path of the running program's file; empty when the system gives none.
std::string ProgramPath();

// The running program's name, for the lines it writes about itself: the name it was started by,
// without its directory (and on Windows without ".exe").
std::string ProgramName();

// The directory part of `path`, up to and including its last directory separator ('/', and on
// Windows '\\' too); empty when it has none.
std::string_view DirectoryPart(std::string_view path);

}  // namespace platform
