// A program's answer to what its command line asked (--help, --version, --settings): the whole
// text on standard output, or, when that cannot be written, one line on standard error that says
// why and its own exit code.
//
// Every program's answers go through here, so that a full or closed standard output (>/dev/full,
// >&-) is told by each the same way: "<program>: cannot write standard output: <why>", exit
// code kExitAnswerUnwritten.
#pragma once

#include <string_view>

namespace platform {

// The exit code of an answer that could not be written: that of the recorder's outputs that
// cannot be written, standard output among them.
inline constexpr int kExitAnswerUnwritten = 3;

// Writes `text` on `out`, a negative number for a standard output that is closed
// (standard_streams.h); 0, or, after the line about the failure on `err`, kExitAnswerUnwritten.
// `program` is the name the line starts with.
int WriteAnswer(std::string_view program, std::string_view text, int out, int err);

}  // namespace platform
