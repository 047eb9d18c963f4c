#!/bin/sh
# Prints the program's version: the one place it is set, project() in the top CMakeLists.txt.
#   version.sh                            prints it
#   version.sh --check-debian-changelog   also fails unless debian/changelog's newest entry is of
#                                         that version (its upstream part: no epoch, no revision);
#                                         exits 77 without dpkg-parsechangelog
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "version: no version in project() of CMakeLists.txt" >&2
  exit 1
fi
if [ "${1:-}" = "--check-debian-changelog" ]; then
  if ! command -v dpkg-parsechangelog >/dev/null; then
    echo "SKIPPED: no dpkg-parsechangelog (dpkg-dev) to read debian/changelog with" >&2
    exit 77
  fi
  full=$(cd "$root" && dpkg-parsechangelog -SVersion)
  upstream=${full#*:}
  upstream=${upstream%-*}
  if [ "$upstream" != "$version" ]; then
    echo "version: debian/changelog is at $full, the program at $version (CMakeLists.txt):" \
      "add a debian/changelog entry for $version" >&2
    exit 1
  fi
fi
echo "$version"
