#!/usr/bin/env bash
# The executable's command line without a window: -help and -version print and exit 0 without
# touching a display; with no display, a wrong one or a missing Wayland compositor the program
# says that no display could be opened and exits 1 instead of aborting.
# Usage: command_line_test.sh <orbit> <version>
set -uo pipefail
orbit="$1"
version="$2"

# A display number that no X server here has.
free=77
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

failures=0
# check <name> <expected exit code> <expected output, an extended regex> <env...> -- <args...>
check() {
  local name="$1" code="$2" pattern="$3"
  shift 3
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local out rc
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${envs[@]}" \
    timeout 20 "$orbit" "$@" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$code" ] || ! grep -Eq -e "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $rc (expected $code), output:" >&2
    sed 's/^/  | /' <<<"$out" >&2
    failures=$((failures + 1))
  elif grep -q 'Reinstalling' <<<"$out"; then
    echo "FAIL $name: Qt's installation advice in the output" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

none='no display could be opened'
check "help" 0 '^Usage: orbit .*-iconic' -- --help
check "help lists the options" 0 '-maximized.*' -- -help
check "help names Qt's options" 0 '-display <display>' -- --help
check "help on a running platform opens no window" 0 '^Usage' QT_QPA_PLATFORM=offscreen -- --help
check "version" 0 "^orbit $version\$" -- --version
check "version, one dash" 0 "^orbit $version\$" QT_QPA_PLATFORM=offscreen -- -version
check "no DISPLAY" 1 "$none: no X display is set" --
check "a DISPLAY without a server" 1 "$none: cannot connect to the X display ':$free'" \
  DISPLAY=":$free" --
check "-display without a server" 1 "$none: cannot connect to the X display ':$free'" \
  -- -display ":$free"
check "--display wins over DISPLAY" 1 "display ':$free'" DISPLAY=":0" -- --display ":$free"
check "-platform xcb without a display" 1 "$none" -- -platform xcb
check "QT_QPA_PLATFORM=xcb without a display" 1 "$none" QT_QPA_PLATFORM=xcb --
# Wayland, and a list of platforms, are left to Qt; its failure is reported the same way.
check "-platform wayland without a compositor" 1 "$none: Qt started on none" \
  XDG_RUNTIME_DIR=/nonexistent -- -platform wayland
check "wayland then xcb, neither there" 1 "$none" XDG_RUNTIME_DIR=/nonexistent \
  "QT_QPA_PLATFORM=wayland;xcb" --
# A platform Qt has no plugin for is named as what failed, not as a missing display.
check "-platform that does not exist" 1 "Qt could not start on the platform 'nosuch'" \
  -- -platform nosuch
# A long argument is quoted shortened: the line stays readable.
long=":$(head -c 100000 /dev/zero | tr '\0' 7)"
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE timeout 20 \
  "$orbit" -display "$long" 2>&1)"
if [ "${#out}" -gt 300 ] || ! grep -Eq "^[^ ]+: no display could be opened: cannot connect to the X display ':7{30,} … 7{30,}'\$" <<<"$out"; then
  echo "FAIL a 100 kB -display value: ${#out} characters of output, beginning: ${out:0:200}" >&2
  failures=$((failures + 1))
else
  echo "ok   a 100 kB -display value is quoted shortened"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
