/*
 * Ends the program by throwing, and formats the run-time error line in a fixed buffer.
 */
#include "platform/runtime.h"

#include <cstdio>

namespace platform {

void EndProgram(int exitCode) {
  throw ProgramEnd{exitCode};
}

std::string RuntimeErrorText(int code, ErrorPlace place) {
  char text[64];
  // Code 1203 prints as 203.
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.", code % 1000, place.operation,
                place.offset);
  return text;
}

}  // namespace platform
