#!/usr/bin/env bash
# Makes the release files of the program's version, from a clean checkout of HEAD (what is not
# committed is not released), into dist/:
#   orbit_<version>-<revision>_amd64.deb   the Debian package (scripts/build-deb.sh)
#   orbit_<version>-<revision>_arm64.deb   the Debian package for 64-bit ARM, cross-built
#                                          (scripts/build-deb.sh -a arm64), when the arm64 build's
#                                          packages are installed (scripts/setup.sh arm64); else
#                                          it says why not
#   orbit-<version>.tar.gz                 the source
#   orbit-<version>-windows-x86_64.zip     orbit.exe with a read-me and the licence, when the
#                                          Windows build exists (the windows preset and its
#                                          orbit_exe target, with mingw-w64); else it says why not
# and beside each <file>.sha256, which `sha256sum -c` checks in dist/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cd "$root"
say() { echo "release: $*"; }

version=$(sh "$here/version.sh" --check-debian-changelog)
dist="$root/dist"
rm -rf "$dist"
mkdir -p "$dist"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The files' times are the commit's, so that the same commit gives the same archives.
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)

say "the source archive"
git archive --format=tar --prefix="orbit-$version/" HEAD | gzip -9n >"$dist/orbit-$version.tar.gz"

say "the Debian package"
bash "$here/build-deb.sh" "$dist" "$work/deb-build.log" || { cp "$work/deb-build.log" "$root/build-release-deb.log"; exit 1; }

say "the arm64 Debian package"
if dpkg-checkbuilddeps -a arm64 -P cross debian/control >/dev/null 2>&1; then
  bash "$here/build-deb.sh" -a arm64 "$dist" "$work/deb-arm64-build.log" ||
    { cp "$work/deb-arm64-build.log" "$root/build-release-deb-arm64.log"; exit 1; }
else
  say "the arm64 build's packages are not installed (bash scripts/setup.sh arm64 installs them): no arm64 package"
fi

windows_zip() {
  if ! grep -q '"name": *"windows"' CMakePresets.json 2>/dev/null; then
    say "no windows preset in CMakePresets.json: no Windows archive"
    return 0
  fi
  local src="$work/windows/orbit-$version"
  mkdir -p "$src"
  git archive --format=tar HEAD | tar -x -C "$src"
  if ! (cd "$src" && cmake --preset windows -DORBIT_TESTS=OFF) >"$work/windows.log" 2>&1; then
    tail -n 5 "$work/windows.log"
    say "the windows preset does not configure here (scripts/setup.sh installs mingw-w64?): no Windows archive"
    return 0
  fi
  if ! cmake --build "$src/build-windows" --target help 2>/dev/null | grep -q '^orbit_exe:'; then
    say "the windows build has no orbit_exe target: no Windows archive"
    return 0
  fi
  cmake --build "$src/build-windows" --parallel 4 --target orbit_exe >>"$work/windows.log" 2>&1 ||
    { tail -n 40 "$work/windows.log"; say "the Windows build failed"; return 1; }
  local exe="$src/build-windows/bin/orbit.exe"
  [ -f "$exe" ] || { say "the Windows build made no bin/orbit.exe"; return 1; }
  local stage="$work/zip/orbit-$version-windows-x86_64"
  mkdir -p "$stage"
  cp "$exe" "$stage/orbit.exe"
  sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
  sed 's/$/\r/' >"$stage/README.txt" <<TEXT
Orbit $version for Windows (64-bit)

In one window a red dot travels clockwise around a square about a black centre
dot, one step per timer tick. A panel below the orbit holds the radius field, a
Stop/Start button and a speed slider: stop the dot, set the radius of its square
and its speed, and start it again from where it stopped.

Run orbit.exe: it needs no installation and no other file. To remove it, delete
this folder.

orbit.exe -iconic starts it minimised, orbit.exe -maximized maximised.

Licence: MIT, see LICENSE.txt.
TEXT
  touch -d "@$SOURCE_DATE_EPOCH" "$stage" "$stage"/*
  (cd "$work/zip" && zip -X -q -r "$dist/orbit-$version-windows-x86_64.zip" "orbit-$version-windows-x86_64")
}
say "the Windows archive"
windows_zip

for file in "$dist"/*; do
  name=$(basename "$file")
  (cd "$dist" && sha256sum "$name" >"$name.sha256")
done
(cd "$dist" && sha256sum -c --quiet ./*.sha256)
say "made in dist/:"
ls -l "$dist"
