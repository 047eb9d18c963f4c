#!/usr/bin/env bash
# Builds the Debian package from a clean checkout of HEAD (git archive into a temporary folder,
# so that nothing of the work tree's builds goes in and dpkg-buildpackage's results, written
# beside the source tree, land in that folder), and copies orbit_<version>_<arch>.deb into the
# folder given. The build's log goes to the file given, else to <folder>/orbit-deb-build.log.
#   build-deb.sh [-a arm64] <folder> [log]
# -a arm64: the arm64 package, cross-built for that host architecture with the standard cross
# profile (dpkg-buildpackage -a arm64 -Pcross; bash scripts/setup.sh arm64 installs what it
# needs); its tests run in the build under qemu-user. DEB_BUILD_OPTIONS is parallel=4 unless set.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
cross=()
if [ "${1:-}" = -a ]; then
  cross=(-a "$2" -Pcross)
  shift 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)

version=$(sh "$here/version.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/orbit-$version"
mkdir "$src"
git -C "$root" archive --format=tar HEAD | tar -x -C "$src"

log="${2:-$out/orbit-deb-build.log}"
echo "build-deb: building the package of orbit $version${cross[1]:+ for ${cross[1]}} (log: $log)"
if ! (cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=4}" \
        dpkg-buildpackage -us -uc -b "${cross[@]}") >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "build-deb: the package build failed (the whole log: $log)" >&2
  exit 1
fi
debs=("$work"/orbit_*.deb)
[ -f "${debs[0]}" ] || { echo "build-deb: no .deb was made" >&2; exit 1; }
cp "${debs[@]}" "$out/"
for deb in "${debs[@]}"; do echo "build-deb: $out/$(basename "$deb")"; done
