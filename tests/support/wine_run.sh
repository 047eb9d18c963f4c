#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: the build's emulator for its tests.
#
#   wine_run.sh <prefix> <program.exe> [arguments...]   run the program in the Wine prefix
#   wine_run.sh <prefix> --start                        make the prefix if needed, keep a server
#   wine_run.sh <prefix> --stop                         end the kept server
#
# The prefix is made once (wineboot, then waiting for its server to finish), under a lock so that
# tests started in parallel do not make it twice, and given Wine's own fonts (wine_fonts.sh).
# --start keeps one persistent wineserver for the run, so that each program starts in a fraction
# of a second instead of bringing up Wine's services again; --stop ends it. Wine's debug output
# is off and nothing asks for a display: a program that opens no window runs without one.
#
# A caller that sets WINEPREFIX runs in that prefix instead (made the same way if it is new). A
# program started with a display (DISPLAY set) and no prefix of the caller's runs in a session of
# its own, in a copy of the prefix made for it and removed after it: Wine binds its desktop to
# the display of the session's first window, so one session cannot serve the display-less tests
# and each test's own X server at once.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ $# -lt 2 ]; then
  echo "usage: $0 <prefix> <program.exe> [arguments...] | --start | --stop" >&2
  exit 2
fi
base="$1"
shift

wine64="${ORBIT_WINE64:-}"
if [ -z "$wine64" ]; then
  # Debian keeps the 64-bit loader outside the search path; /usr/bin/wine would look for the
  # 32-bit one first and warn that it is missing.
  wine64="$(command -v wine64 || true)"
  [ -n "$wine64" ] || [ ! -x /usr/lib/wine/wine64 ] || wine64=/usr/lib/wine/wine64
fi
if [ -z "$wine64" ] || ! command -v wineserver >/dev/null; then
  echo "$0: Wine's 64-bit loader or wineserver is missing (bash scripts/setup.sh installs them)" >&2
  exit 1
fi

absolute() { mkdir -p "$(dirname "$1")" && echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
chosen=""
if [ -n "${WINEPREFIX:-}" ]; then
  base="$WINEPREFIX"
  chosen=yes
fi
base="$(absolute "$base")"
export WINEDEBUG=-all
# No .NET or HTML engine: the prefix is made without asking to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

make_prefix() {
  local prefix="$1"
  exec 9>"$prefix.lock"
  flock 9
  # wineboot completes a prefix that an interrupted run left half made; nothing is removed.
  if [ ! -e "$prefix/.orbit-ready" ]; then
    WINEPREFIX="$prefix" "$wine64" wineboot --init >"$prefix.wineboot.log" 2>&1 ||
      { echo "$0: wineboot could not make the prefix $prefix:" >&2; cat "$prefix.wineboot.log" >&2; exit 1; }
    WINEPREFIX="$prefix" wineserver -w
    touch "$prefix/.orbit-ready"
  fi
  # Also into a prefix made before the fonts were installed.
  bash "$here/wine_fonts.sh" "$prefix"
  flock -u 9
}

case "$1" in
  --start)
    make_prefix "$base"
    export WINEPREFIX="$base"
    # Kept until --stop, or a minute after its last program if the run was cut short; a second
    # start while one runs is refused by wineserver and harmless.
    wineserver -p60 2>/dev/null || true
    # Wine's services start with the first program and live as long as the server: started here
    # with their output detached, they do not hold the output of the test that would otherwise
    # start them, which its reader (ctest) would wait on until the server ends.
    "$wine64" cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
  --stop)
    [ ! -d "$base" ] || WINEPREFIX="$base" wineserver -k 2>/dev/null || true
    ;;
  *)
    make_prefix "$base"
    if [ -n "$chosen" ] || [ -z "${DISPLAY:-}" ]; then
      export WINEPREFIX="$base"
      exec "$wine64" "$@"
    fi
    # The session's own copy: the files hard-linked (nothing there is written in place), the
    # registry, which Wine rewrites, copied.
    mkdir -p "$base.display-runs"
    copy="$(mktemp -d "$base.display-runs/XXXXXX")"
    cleanup() {
      WINEPREFIX="$copy" wineserver -k 2>/dev/null || true
      rm -rf "$copy"
    }
    trap cleanup EXIT
    rmdir "$copy"
    cp -al "$base" "$copy"
    for file in "$base"/*.reg "$base/.update-timestamp"; do
      cp --remove-destination "$file" "$copy/"
    done
    export WINEPREFIX="$copy"
    code=0
    "$wine64" "$@" || code=$?
    exit "$code"
    ;;
esac
