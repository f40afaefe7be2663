// Found first by every target of the Windows build but the Win32 platform's own, so that an
// include of <winuser.h> outside src/platform/win32/ stops the build there. The rest of the
// program is the same on every system and reaches Windows through the platform's headers alone.
#error "<winuser.h> is for src/platform/win32/ alone: use the platform's headers"
