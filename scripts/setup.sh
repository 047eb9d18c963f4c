#!/usr/bin/env bash
# Installs every Debian package this project needs. Idempotent: it asks apt only for what is missing.
#   setup.sh          the native build, its tests, the package, the Windows build
#   setup.sh arm64    the same, and the arm64 build: Debian's aarch64 cross compiler, the arm64
#                     libraries (dpkg's arm64 architecture: their :arm64 packages beside the
#                     native ones) and qemu's user-mode emulator, which runs the arm64 tests
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang llvm
  qt6-base-dev libgl-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick libx11-dev libxcb1-dev libxdamage-dev
  libfontconfig-dev
  qt6-wayland weston openbox xfwm4 dbus at-spi2-core libglib2.0-bin
  libwayland-dev qt6-base-private-dev
  clang-format clang-tidy
  linux-perf strace heaptrack
  fonts-dejavu-core
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  # Wine's own fonts (only recommended by wine; tests/support/wine_fonts.sh puts them into a
  # prefix, where Wine takes them from): without them Wine stands in DejaVu Sans for MS Sans
  # Serif, whose text measures 11 pixels at 96 dpi where Windows' raster face measures 13, and
  # the window laid out by that measure hides the orbit's lower side under its panel.
  fonts-wine
  git debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream groff-base man-db zip
)
# The arm64 build: the cross compiler and what a cross dpkg-buildpackage needs
# (crossbuild-essential-arm64, pkgconf:arm64 for aarch64-linux-gnu-pkg-config), the emulator, the
# arm64 development packages of what the program links (Qt's host tools, moc and the others, stay
# the native ones) and of GoogleTest, and Qt's Wayland platform for the arm64 program's tests.
arm64_packages=(
  g++-aarch64-linux-gnu crossbuild-essential-arm64 qemu-user-static pkgconf:arm64
  qt6-base-dev:arm64 qt6-base-private-dev:arm64 libgl-dev:arm64 libx11-dev:arm64
  libxcb1-dev:arm64 libfontconfig-dev:arm64 libwayland-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 qt6-wayland:arm64
)

case "${1:-}" in
  "") ;;
  arm64) packages+=("${arm64_packages[@]}") ;;
  *) echo "usage: setup.sh [arm64]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ "${1:-}" = arm64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
