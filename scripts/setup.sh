#!/usr/bin/env bash
# Installs every Debian package this project needs. Idempotent: it asks apt only for what is missing.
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
  # Wine's own fonts (only recommended by wine): without them Wine stands in DejaVu Sans for MS
  # Sans Serif, whose text measures 11 pixels at 96 dpi where Windows' raster face measures 13,
  # and the window laid out by that measure hides the orbit's lower side under its panel.
  fonts-wine
  git debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream groff-base man-db zip
)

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
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
