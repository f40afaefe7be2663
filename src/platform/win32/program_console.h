// Where a Windows program's console text goes, and the message box of a failure.
//
// The programs are of Windows' window subsystem, so that starting one from Explorer opens no
// console window. Started from a console (cmd, PowerShell) a program writes on that console;
// with its output redirected to a file or a pipe, there; started from Explorer it has no console,
// and its text is kept, to be shown in a message box when it ends with a failure (a start-up
// failure: not exit code 0, and not 255, the break). Nothing is shown for the banner then.
//
// The entry points in src/programs/windows/ make one first thing in main.
#pragma once

#include <cstdint>
#include <string>

namespace platform::win32 {

class ProgramConsole {
 public:
  // Takes the standard handles as they are when they lead anywhere, else attaches to the console
  // of the program that started this one, when there is one.
  ProgramConsole();
  ProgramConsole(const ProgramConsole&) = delete;
  ProgramConsole& operator=(const ProgramConsole&) = delete;

  bool HasConsole() const { return hasConsole_; }
  // Where the run keeps the console text and notes (app::RunChoice): nullptr, the console, when
  // there is one.
  std::string* Kept() { return hasConsole_ ? nullptr : &kept_; }
  // At the program's end: without a console, a failure's text in a message box titled `title`.
  void Finish(int exitCode, const std::string& title);

 private:
  bool hasConsole_ = false;
  std::string kept_;
};

// A message box owned by the window `owner` (0: none): an error's when `error`, else a note's.
void ShowMessage(const std::string& text, const std::string& title, uintptr_t owner, bool error);

}  // namespace platform::win32
