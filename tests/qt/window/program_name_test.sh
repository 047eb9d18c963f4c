#!/usr/bin/env bash
# The window's class (WM_CLASS) when the command names the program with an empty argv[0]: it
# comes from the program's name, so that the task bar and the desktop entry still find it.
#
#   program_name_test.sh <orbit> <x_close_request>
#
# Exits 77 (skipped) when one of its tools is missing.
set -euo pipefail
orbit=$1 close_request=$2

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"

require_tools Xvfb xdotool xwininfo xprop

start_xvfb -screen 0 1024x768x24
wait_until xwininfo -root || fail "no X display at $DISPLAY"

# exec -a "" runs the program with an empty argv[0].
bash -c 'exec -a "" "$0"' "$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
find_window Form1
[ -z "$(tr '\0' '\n' <"/proc/$orbit_pid/cmdline" | head -n1)" ] ||
  fail "the program did not run with an empty argv[0]"
class="$(xprop -id "$id" WM_CLASS)"
grep -q '"orbit"' <<<"$class" || fail "the window's class is not the program's name: $class"
echo "ok: with an empty argv[0] the window's class is $class"

close_and_expect_exit_0
