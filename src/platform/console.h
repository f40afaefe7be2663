// The console: the program's few lines of text, on standard output, and the notes beside them.
//
// The lines on standard output are the program's own messages, exactly as they have always read.
// A note is a line of help for the user that goes with one of them (what was looked for, why it
// failed, what to set); notes go to standard error, so standard output keeps just the lines.
//
// Colours and clearing are escape sequences, written only when standard output is a terminal, so
// that a redirected output holds just the text. A failed write leaves a pending I/O error code
// (the system's error number), which the I/O check after each line turns into the run-time error
// report (RuntimeError).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/palette.h"
#include "platform/runtime.h"

namespace platform {

// The ANSI colour code of each palette colour (palette.h), which SetTextColor writes; the page's
// text screen shows each code in its palette colour (programs/web/page_script.h).
inline constexpr std::array<std::string_view, kColorCount> kTextColorCodes = {
    "30", "34", "32", "36", "31", "35", "33", "37", "90", "94", "92", "96", "91", "95", "93", "97"};

// Blank text screen, cursor at the top left.
void ClearTextScreen();
// Later text in palette colour 0..15 (11 is light cyan).
void SetTextColor(int color);
// Back to the terminal's own colours.
void ResetTextColor();
// True when standard output is a terminal that echoes control keys as ^X (ECHO and ECHOCTL):
// it has shown a typed Ctrl-C already. False while the console is caught.
bool TerminalEchoesControlKeys();
// The text and a line end, then the I/O check.
void WriteLine(std::string_view text);
// The text and a line end as the last words of a program that ends at once, from any thread: a
// failed write is not reported.
void WriteLastLine(std::string_view text);

// The line of a failure that ends the program ("Cannot read Config file.", the run-time error
// report): the graphics screen closes first, so that the line can be seen, then it is written as
// WriteLine writes it. Every such line goes through here.
void WriteFailureLine(std::string_view text);
// The run-time error report, "Runtime error NNN at XXXX:XXXX." (RuntimeErrorText, runtime.h), as a
// failure's line, then EndProgram(code). A report that cannot be written ends the program all the
// same, with the first error's code.
[[noreturn]] void RuntimeError(int code, ErrorPlace place);

// The file descriptor the console writes on (app::RunSetup chooses it): standard output unless
// changed. The screensaver writes its few lines on standard error, since it has no console.
void UseConsoleOutput(int fd);
// "<program>: " and `text` as a line on standard error. A failed write is not reported: a note
// only helps, and its own failure has nowhere to be told.
void WriteNote(std::string_view text);

// For tests: console text goes to `sink` instead of standard output (nullptr: standard output),
// and `terminal` says whether escape sequences are written.
void CaptureConsole(std::string* sink, bool terminal = false);
// For tests and the recorder: notes go to `sink` (nullptr: standard error).
void CaptureNotes(std::string* sink);

}  // namespace platform
