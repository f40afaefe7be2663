# What every cross build of scripts/cross.sh shares; each target's file (i686.cmake, ...) sets
# PELMORIX_CROSS_TRIPLE (the GNU triple of Debian's cross compiler, package g++-TRIPLE) and
# PELMORIX_CROSS_QEMU (the qemu-user program that runs its programs) first.
#
# The programs are linked statically: they run under qemu-user on the build machine, where a
# dynamically linked foreign program finds no C library of its own. Tests, and the recorder itself,
# run through qemu (CMAKE_CROSSCOMPILING_EMULATOR), so ctest and GoogleTest's discovery work as on
# the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PELMORIX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PELMORIX_CROSS_TRIPLE}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELMORIX_CROSS_QEMU} CACHE STRING
    "The qemu-user program that runs what this build makes (scripts/cross.sh reads it)")

# Libraries and headers only from the target's own tree (Debian's cross packages), programs from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PELMORIX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
