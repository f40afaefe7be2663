# Cross build for 32-bit ARM with hardware floating point (Debian's armhf) with Debian's
# g++-arm-linux-gnueabihf, run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(PELMORIX_CROSS_TRIPLE arm-linux-gnueabihf)
set(PELMORIX_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
