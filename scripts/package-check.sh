#!/usr/bin/env bash
# The Debian package as a user gets it: builds it from a clean checkout of HEAD (its tests run in
# the build), checks it with lintian (no error, no warning), its desktop entry with
# desktop-file-validate, its AppStream metadata with appstreamcli, its manual page with man and
# groff, its icons against the window icon's picture; installs it with apt-get, checks that
# `orbit -version` prints the package's version, that `man orbit` finds the page and that the
# installed /usr/bin/orbit opens its window under Xvfb (tests/qt/window/xvfb_window_test.sh); then purges
# it and checks that none of its files is left. Run as root (apt-get). Needs a clean apt state for
# the package: an orbit package installed beforehand is purged first.
#   package-check.sh [folder]            (default: build-package-check; the .deb and logs stay there)
#   package-check.sh -a arm64 [folder]   (default: build-package-check-arm64)
# -a arm64: the arm64 package, cross-built (scripts/build-deb.sh -a arm64, its tests under
# qemu-user), with the same checks of its files; it is not installed on this machine of another
# architecture: instead its /usr/bin/orbit, an arm64 executable, prints the version and opens its
# window under Xvfb from the unpacked package, run by qemu-user on the arm64 libraries that
# `scripts/setup.sh arm64` installs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
arch=$(dpkg --print-architecture)
cross=()
if [ "${1:-}" = -a ]; then
  arch=$2
  shift 2
  [ "$arch" = arm64 ] || { echo "package-check: the cross-built package is arm64's only" >&2; exit 2; }
  cross=(-a "$arch")
fi
default="$root/build-package-check${cross[1]:+-$arch}"
out=$(mkdir -p "${1:-$default}" && cd "${1:-$default}" && pwd)
started=$SECONDS
say() { echo "package-check: $* (at $((SECONDS - started)) s)"; }
fail() { echo "package-check: FAILED: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
# The paths of a list (dpkg -L before the purge) that are still there: every file, and every folder
# that no other package owns.
left_behind() {
  local path
  while read -r path; do
    [ "$path" = /. ] && continue  # dpkg's name for the root folder
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    echo "$path"
  done <"$1"
}

bash "$here/setup.sh" ${cross[1]:+"$arch"}
version=$(sh "$here/version.sh" --check-debian-changelog)
rm -f "$out"/orbit_*.deb
bash "$here/build-deb.sh" "${cross[@]}" "$out"
debs=("$out"/orbit_*_"$arch".deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no orbit_*_$arch.deb was made"
package_version=$(dpkg-deb -f "$deb" Version)
[ "${package_version%-*}" = "$version" ] || fail "the package is at $package_version, the program at $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "the package is not for $arch"
grep -q "100% tests passed" "$out/orbit-deb-build.log" || fail "the package build ran no tests, or not all passed"
# The tests that start a display server skip themselves in the package build (exit 77) for that
# reason alone, and each said so (ctest's verbose output puts the test's number first); the other
# skips are GoogleTest cases that skip themselves on Qt's offscreen platform.
log="$out/orbit-deb-build.log"
skipped=$(sed -n 's/.*Test *#\([0-9]*\): \([^ ]*\) .*\*\*\*Skipped.*/\1 \2/p' "$log")
grep -q ' QtWindow.ScreenshotUnderXvfb$' <<<"$skipped" ||
  fail "the package build did not skip the window test under Xvfb"
while read -r number name; do
  grep -q -e "^$number: SKIPPED: ORBIT_OFFSCREEN_ONLY=1" -e "^$number: \[  SKIPPED \] " "$log" ||
    fail "the package build skipped $name, neither for want of a display server nor by GoogleTest"
done <<<"$skipped"
say "the package build's tests passed; skipped there: $(awk '{print $2}' <<<"$skipped" | tr '\n' ' ')"
# The Wayland drawing layer is built only where its libraries are found (quietly left out
# otherwise): the package has it, so it links the Wayland client library.
dpkg-deb -f "$deb" Depends | grep -q 'libwayland-client0' ||
  fail "the package has no Wayland drawing layer (no libwayland-client0 among its dependencies)"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-wayland' || fail "the package does not depend on qt6-wayland"
say "built $(basename "$deb")"

# --- The package's files, before installing -------------------------------------------------------
unpacked="$out/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
say "lintian"
# Root runs lintian as CI does; its note that it runs as root is not a finding.
lint=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || { echo "$lint"; fail "lintian"; }
grep -v 'running with root privileges' <<<"$lint" || true
desktop=("$unpacked"/usr/share/applications/*.desktop)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "not one desktop entry in the package"
id=$(basename "${desktop[0]}" .desktop)
say "desktop-file-validate $id.desktop"
validation=$(desktop-file-validate "${desktop[0]}" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
metainfo="$unpacked/usr/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metadata named after the desktop entry ($id.metainfo.xml)"
say "appstreamcli validate --no-net $id.metainfo.xml"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

say "the manual page"
page="$unpacked/usr/share/man/man1/orbit.1.gz"
[ -f "$page" ] || fail "no manual page orbit.1"
warnings=$(zcat "$page" | groff -ww -z -man 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man: $warnings"
[ -z "$warnings" ] || fail "man warns: $warnings"
lexgrog "$page" | grep -q 'orbit - ' || fail "the manual page has no NAME line that whatis can read"
zcat "$page" | grep -q "orbit $version" || fail "the manual page is not of version $version"
for option in help version iconic maximized platform display; do
  zcat "$page" | grep -q "^\.[BI]*R* *\\\\-$option" || fail "the manual page does not describe -$option"
done

say "the icons"
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
[ -f "$unpacked/usr/share/pixmaps/$icon.xpm" ] && fail "the icon is still installed in pixmaps/"
# Each size is the window icon's picture (packaging/orbit.xpm) enlarged by a whole factor and
# centred: shrunk back, it is that picture pixel for pixel.
convert "$root/packaging/orbit.xpm" "$out/picture.png"
read -r pw ph < <(identify -format '%w %h\n' "$out/picture.png")
for size in 48 256; do
  png="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon $icon.png in the hicolor theme"
  [ "$(identify -format '%w %h' "$png")" = "$size $size" ] || fail "$png is not $size x $size"
  factor=$((size / pw))
  convert "$png" -crop "$((pw * factor))x$((ph * factor))+$(((size - pw * factor) / 2))+$(((size - ph * factor) / 2))" \
    +repage -sample "${pw}x${ph}" "$out/shrunk.png"
  differ=$(compare -metric AE "$out/picture.png" "$out/shrunk.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "the ${size}x${size} icon is not the window icon's picture ($differ pixels differ)"
done

# The window test's helpers, built natively from the work tree, and the test of the program's
# window under Xvfb (tests/qt/window/xvfb_window_test.sh) with the program command given.
window_test() {
  local helpers="$out/helpers" code=0
  cmake -S "$root" -B "$helpers" -DCMAKE_BUILD_TYPE=Release -DORBIT_TESTS=ON >"$out/helpers.log" 2>&1 ||
    { cat "$out/helpers.log"; fail "configuring the window test's helpers"; }
  cmake --build "$helpers" --parallel 4 --target picture_check x_close_request >>"$out/helpers.log" 2>&1 ||
    { cat "$out/helpers.log"; fail "building the window test's helpers"; }
  env -u ORBIT_OFFSCREEN_ONLY -u WAYLAND_DISPLAY bash "$root/tests/qt/window/xvfb_window_test.sh" "$1" \
    "$helpers/bin/picture_check" "$helpers/bin/x_close_request" || code=$?
  [ "$code" -eq 0 ] || fail "the window test of $1 ended with $code (77: a tool is missing)"
}

# --- The arm64 program, unpacked, under the emulator ------------------------------------------------
if [ ${#cross[@]} -gt 0 ]; then
  machine=$(readelf -h "$unpacked/usr/bin/orbit" | sed -n 's/^ *Machine: *//p')
  [ "$machine" = AArch64 ] || fail "/usr/bin/orbit of the package is for '$machine', not AArch64"
  say "ok: /usr/bin/orbit is an AArch64 executable"
  launcher="$out/orbit-under-qemu"
  printf '#!/bin/sh\nexec qemu-aarch64-static %q "$@"\n' "$unpacked/usr/bin/orbit" >"$launcher"
  chmod +x "$launcher"
  printed=$("$launcher" -version)
  [ "$printed" = "orbit $version" ] || fail "orbit -version printed '$printed', not 'orbit $version'"
  say "ok: the package's orbit -version prints '$printed' under qemu-user"
  say "the package's program's window under Xvfb, under qemu-user"
  window_test "$launcher"
  say "done"
  exit 0
fi

# --- Installed --------------------------------------------------------------------------------------
if dpkg-query -W -f='${Status}' orbit 2>/dev/null | grep -q installed; then
  say "an orbit package is installed already: purging it first"
  apt-get purge -y -qq orbit >/dev/null
fi
say "apt-get install ./$(basename "$deb")"
(cd "$out" && apt-get install -y -qq "./$(basename "$deb")") >"$out/install.log" 2>&1 ||
  { cat "$out/install.log"; fail "apt-get install"; }
purge() { apt-get purge -y -qq orbit >/dev/null 2>&1 || true; }
trap purge EXIT
files="$out/installed-files"
dpkg -L orbit >"$files"
[ "$(command -v orbit)" = /usr/bin/orbit ] || fail "orbit is not /usr/bin/orbit on PATH"
printed=$(orbit -version)
[ "$printed" = "orbit $version" ] || fail "orbit -version printed '$printed', not 'orbit $version'"
say "ok: orbit -version prints '$printed'"
[ "$(man -w orbit)" = /usr/share/man/man1/orbit.1.gz ] || fail "man orbit does not find the page"
[ -f "/usr/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "the icon is not installed"
say "ok: man orbit finds /usr/share/man/man1/orbit.1.gz"

say "the installed program's window under Xvfb"
window_test /usr/bin/orbit

# --- Removed ----------------------------------------------------------------------------------------
say "apt-get purge orbit"
apt-get purge -y -qq orbit >"$out/purge.log" 2>&1 || { cat "$out/purge.log"; fail "apt-get purge"; }
trap - EXIT
status=$(dpkg-query -W -f='${db:Status-Abbrev}' orbit 2>/dev/null || true)
case "$status" in
  "" | un*) ;;
  *) fail "dpkg still has orbit after the purge (status $status)" ;;
esac
left=$(left_behind "$files")
[ -z "$left" ] || fail "paths of the package are left after purging it: $left"
say "ok: none of the package's $(wc -l <"$files") paths is left"
say "done"
