# Cross build for 64-bit ARM (Debian's arm64) with Debian's g++-aarch64-linux-gnu, run under
# qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PELMORIX_CROSS_TRIPLE aarch64-linux-gnu)
set(PELMORIX_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
