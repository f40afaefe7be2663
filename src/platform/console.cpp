/*
 * Sends the program's text to one output descriptor, or appends it to a string while a capture is
 * set; checked writes turn a failure into a run-time error that ends the program. Colour and clear
 * codes go out only when the target counts as a terminal. Notes take a separate path to standard
 * error, with their own capture, and a failed note is ignored.
 */
#include "platform/console.h"

#include <string>

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/standard_streams.h"
#include "platform/terminal_device.h"
#include "platform/write_fully.h"

namespace platform {

namespace {

std::string* capture = nullptr;
bool captureIsTerminal = false;
int outputFd = kStandardOutput;
std::string* noteCapture = nullptr;

bool IsTerminal() {
  return capture != nullptr ? captureIsTerminal : IsTerminalDevice(outputFd);
}

// Writes all of `text`; the system's error number on failure, else 0.
int Write(std::string_view text) {
  if (capture != nullptr) {
    capture->append(text);
    return 0;
  }
  return WriteFully(outputFd, text);
}

void WriteChecked(std::string_view text) {
  if (const int error = Write(text); error != 0) RuntimeError(error, {kPlaceConsole, 0});
}

}  // namespace

void ClearTextScreen() {
  if (IsTerminal()) WriteChecked("\x1b[2J\x1b[H");
}

void SetTextColor(int color) {
  if (!IsTerminal()) return;
  std::string code = "\x1b[";
  // The mask keeps the index in 0..15: 17 picks entry 1, -1 picks entry 15.
  code += kTextColorCodes[static_cast<size_t>(color & 15)];
  code += 'm';
  WriteChecked(code);
}

void ResetTextColor() {
  if (IsTerminal()) WriteChecked("\x1b[0m");
}

bool TerminalEchoesControlKeys() {
  return capture == nullptr && DeviceEchoesControlKeys(outputFd);
}

void WriteLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  WriteChecked(line);
}

void WriteLastLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  // The result is dropped, so a failure here never enters RuntimeError.
  Write(line);
}

void WriteFailureLine(std::string_view text) {
  CloseGraph();
  WriteLine(text);
}

void RuntimeError(int code, ErrorPlace place) {
  // A report that cannot be written (the console itself failed) ends the program all the same,
  // with the first error's code.
  static bool reporting = false;
  // Reached when writing the report fails: WriteChecked calls back in here, and the ProgramEnd
  // raised is caught below, so the outer call still ends with its own code.
  if (reporting) EndProgram(code);
  reporting = true;
  try {
    WriteFailureLine(RuntimeErrorText(code, place));
  } catch (const ProgramEnd&) {
  }
  reporting = false;
  EndProgram(code);
}

void UseConsoleOutput(int fd) {
  outputFd = fd;
}

void WriteNote(std::string_view text) {
  std::string line = ProgramName();
  line += ": ";
  line += text;
  line += '\n';
  if (noteCapture != nullptr) {
    noteCapture->append(line);
    return;
  }
  WriteFully(kStandardError, line);
}

void CaptureNotes(std::string* sink) {
  noteCapture = sink;
}

void CaptureConsole(std::string* sink, bool terminal) {
  capture = sink;
  captureIsTerminal = terminal;
}

}  // namespace platform
