#include "platform/runtime.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/graphics.h"

namespace platform {

void EndProgram(int exitCode) {
  throw ProgramEnd{exitCode};
}

std::string RuntimeErrorText(int code, ErrorPlace place) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.", code % 1000, place.operation,
                place.offset);
  return text;
}

void RuntimeError(int code, ErrorPlace place) {
  // A report that cannot be written (the console itself failed) ends the program all the same,
  // with the first error's code.
  static bool reporting = false;
  if (reporting) EndProgram(code);
  reporting = true;
  // The report must be seen, so the graphics screen goes first.
  CloseGraph();
  try {
    WriteLine(RuntimeErrorText(code, place));
  } catch (const ProgramEnd&) {
  }
  reporting = false;
  EndProgram(code);
}

}  // namespace platform
