// The standard streams of a Windows program started without some of them (from Explorer, or by a
// program that gave it no handle for one). Nothing needs holding: the C runtime keeps the
// descriptors 0 to 2 for the standard handles whether or not they lead anywhere, so a file the
// program opens never takes their numbers, and a new handle never becomes a standard one. A write
// on a missing one fails as on a closed stream (EBADF, write_fully.cpp).
#include "platform/standard_streams.h"

#include <windows.h>

#include "platform/win32/system/std_handle.h"

namespace platform {

ClosedStreams HoldClosedStandardStreams() {
  ClosedStreams closed;
  closed.input = !win32::Leads(GetStdHandle(STD_INPUT_HANDLE));
  closed.output = !win32::Leads(GetStdHandle(STD_OUTPUT_HANDLE));
  closed.error = !win32::Leads(GetStdHandle(STD_ERROR_HANDLE));
  return closed;
}

}  // namespace platform
