/*
 * Tries the output once and, on failure, puts the reason on `err`; the return value tells which
 * happened.
 */
#include "platform/answer.h"

#include <cstring>
#include <string>

#include "platform/write_fully.h"

namespace platform {

int WriteAnswer(std::string_view program, std::string_view text, int out, int err) {
  // A closed output is never written to, so `error` stays 0.
  const int error = out < 0 ? 0 : WriteFully(out, text);
  if (out >= 0 && error == 0) return 0;
  std::string line(program);
  line += ": cannot write standard output: ";
  line += out < 0 ? "it is closed" : std::strerror(error);
  line += '\n';
  WriteFully(err, line);  // nowhere to tell its own failure
  return kExitAnswerUnwritten;
}

}  // namespace platform
