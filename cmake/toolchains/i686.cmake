# Cross build for 32-bit x86 (Debian's i386) with Debian's g++-i686-linux-gnu, run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PELMORIX_CROSS_TRIPLE i686-linux-gnu)
set(PELMORIX_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
