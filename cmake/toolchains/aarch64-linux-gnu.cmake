# Cross build for 64-bit Arm Linux with Debian's aarch64 cross compiler
# (GCC 12). Libraries of the target, Qt included, come from Debian's
# multiarch packages (`<name>:arm64`), which install under
# /usr/lib/aarch64-linux-gnu beside the host's own; headers shared between
# the architectures stay in /usr/include.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KELVO_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KELVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KELVO_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KELVO_CROSS_TRIPLET})

# Multiarch keeps the target's libraries under the host's own prefix, so the
# search root is / itself; what keeps the host's x86-64 libraries out is the
# library architecture above. Programs that run during the build (moc, rcc,
# uic, rsvg-convert) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KELVO_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Target programs (tests, test discovery) run under qemu's user-mode
# emulator, which finds the target's loader and libraries beneath the
# multiarch root.
find_program(KELVO_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVO_QEMU_AARCH64} -L /usr/${KELVO_CROSS_TRIPLET})

# Qt's build tools (moc, rcc, uic) are the host's: the target's Qt package
# configuration finds them through the host's Qt installation.
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host's Qt, whose tools run during the build")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
    CACHE PATH "The host Qt's CMake package directory")

# dpkg's name for the target, for the Debian package.
set(KELVO_DEBIAN_ARCH arm64)
