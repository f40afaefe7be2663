// A Windows program's command line as UTF-8 arguments, taken from the system's UTF-16 form, so
// that file names in any language pass whole (a narrow main's arguments are in the system's code
// page). Used by the entry points in src/programs/windows/.
#pragma once

#include <string>
#include <vector>

namespace platform::win32 {

// The program's arguments, the program's own name first.
std::vector<std::string> CommandLineArguments();

}  // namespace platform::win32
