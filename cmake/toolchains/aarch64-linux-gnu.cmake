# Cross-building the Linux program for 64-bit ARM on Debian: its aarch64-linux-gnu cross compiler,
# and the target's libraries from Debian's multiarch packages (qt6-base-dev:arm64 and the others
# of `scripts/setup.sh arm64`), installed beside the native ones in /usr/lib/aarch64-linux-gnu.
# Qt's host tools (moc and the others) are the native ones. What the build makes runs under
# qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

# The target's files are the system's own, under the multiarch folders of /usr (libraries,
# CMake packages and pkg-config files in lib/aarch64-linux-gnu, headers shared with the native
# packages), and the cross compiler's run-time under /usr/aarch64-linux-gnu. Programs are the
# build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config for the target: Debian's triplet-named one reads the arm64 .pc files only.
set(PKG_CONFIG_EXECUTABLE /usr/bin/${triple}-pkg-config CACHE FILEPATH "pkg-config for the target")

# Qt for the target is the arm64 one; its host tools come from the native Qt of the same version,
# found through the native install's Qt6HostInfo.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(build_multiarch)
  set(QT_HOST_PATH /usr CACHE PATH "The native Qt, whose host tools the build runs")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake CACHE PATH
      "The native Qt's CMake packages")
endif()

# The arm64 programs run under qemu-user. They need no -L prefix: their loader
# (/lib/ld-linux-aarch64.so.1) and libraries are those of the arm64 packages, where an arm64
# Debian system has them.
find_program(ORBIT_QEMU_AARCH64 qemu-aarch64-static)
if(ORBIT_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBIT_QEMU_AARCH64})
endif()
