# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64), the
# compilers of its POSIX thread model (GoogleTest, built for the tests, needs std::mutex, which
# the win32 model's lack). Everything is linked statically, the C++ runtime and the threads
# library too, so that the programs need no DLL beside them but the system's own; they run under
# Debian's wine64 (tests/windows/run.sh). scripts/windows.sh builds with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PELMORIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELMORIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELMORIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PELMORIX_MINGW_TRIPLE}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64 CACHE STRING
    "Debian's 64-bit wine, which runs what this build makes (tests/cross/test_recordings.sh reads it)")

# Libraries and headers only from the target's own tree, programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PELMORIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
