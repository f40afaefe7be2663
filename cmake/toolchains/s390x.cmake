# Cross build for 64-bit IBM Z (Debian's s390x), big-endian, with Debian's g++-s390x-linux-gnu,
# run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(PELMORIX_CROSS_TRIPLE s390x-linux-gnu)
set(PELMORIX_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
