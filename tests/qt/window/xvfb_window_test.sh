#!/usr/bin/env bash
# The program in a real X window: starts Xvfb on a free display (no window manager), runs the
# built executable, checks its window's place, caption and start-up show requests, and checks
# screenshots taken of the window itself (not of the root window).
#
#   xvfb_window_test.sh <orbit> <picture_check> <x_close_request> [save-picture.png]
#
# With a fourth argument, a picture of the running window is saved there. Exits 77 (skipped)
# when one of its tools is missing.
set -euo pipefail
orbit=$1 check=$2 close_request=$3 save=${4:-}

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"

# Without its tools the test cannot run: it is skipped (exit 77), not failed.
require_tools Xvfb xdotool xwininfo xprop import compare convert

start_x_screen

# Starts the program with the given arguments and sets id to its window.
start() {
  "$orbit" "$@" >"$work/orbit.log" 2>&1 &
  orbit_pid=$!
  find_window Form1
}

geometry() { xwininfo -id "$id" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2} /Width/{w=$2} /Height/{h=$2} END{print x+0, y+0, w+0, h+0}'; }

# --- The window as it starts ---------------------------------------------------------------------
start
[ "$(xdotool getwindowname "$id")" = "Form1" ] || fail "the caption is not exactly Form1"
echo "ok: caption Form1"
[ "$(geometry)" = "616 141 700 559" ] || fail "window at $(geometry), not at 616,141 with 700 x 559"
echo "ok: at 616,141, 700 x 559"

# At 616,141 most of the window lies beyond the 1024 x 768 screen: bring it into view.
xdotool windowmove --sync "$id" 0 0
[ "$(geometry)" = "0 0 700 559" ] || fail "could not move the window into view"

moves || fail "the dot does not move"
echo "ok: the animation runs"

# The keyboard focus is on Stop/Start at start-up: Space stops the animation.
xdotool windowfocus --sync "$id"
space
settle || fail "Space did not stop the animation"
echo "ok: Space stopped the animation"

# At the start-up radius of 100 the red dot's square ends 10 rows above the panel: every stopped
# picture shows both dots, so one picture decides (a red dot hidden under the panel fails it).
cp "$work/settled.png" "$work/stopped.png"
check_window "$work/stopped.png" 1 none || fail "the screenshot's checks"

if [ -n "$save" ]; then
  space
  moves || fail "the animation does not start again"
  shot running
  cp "$work/running.png" "$save"
  echo "saved a picture of the running window to $save"
fi
close_and_expect_exit_0

# --- The launcher's show requests ----------------------------------------------------------------
start -iconic
xprop -id "$id" WM_HINTS | grep -q "Initial state is Iconic" || fail "-iconic did not ask to start minimised"
echo "ok: -iconic starts minimised"
close_and_expect_exit_0

start -maximized
wait_until sh -c "xprop -id $id _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ" ||
  fail "-maximized did not ask to start maximised"
echo "ok: -maximized starts maximised"
close_and_expect_exit_0
