#!/usr/bin/env bash
# The program's controls used as a user does, in a real X window under Xvfb (no window manager),
# with the pointer and the keyboard: a click on Stop stops the dot, and the picture then shows the
# two exact discs and nothing else (no trail); a click on Start moves it on; a radius typed into
# the field is the square of the dot's next lap; a typed text that is no integer brings the error
# box, which OK closes, and the radius stays as it was.
#
#   xvfb_controls_test.sh <orbit> <picture_check> <x_close_request>
#
# Exits 77 (skipped) when one of its tools is missing.
set -euo pipefail
orbit=$1 check=$2 close_request=$3

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
require_tools Xvfb xdotool xwininfo import compare convert

start_x_screen

start_at_top_left

# The controls' centres in the client area, which fills the window without a window manager: the
# description's places at 120 dpi (the panel at -8,448; in it the field at 8,40 and the button at
# 104,40, 89 x 24 and 81 x 25) at the density step 12/16 of Xvfb's 96 dpi.
at96() { echo $(($1 * 12 / 16)); }
button=("$(at96 $((-8 + 104 + 81 / 2)))" "$(at96 $((448 + 40 + 25 / 2)))")
field=("$(at96 $((-8 + 8 + 89 / 2)))" "$(at96 $((448 + 40 + 24 / 2)))")
# The server takes the move before the click, as it takes XTest's requests in order (xdotool's
# --sync would wait 15 s for a move when the pointer is already there).
click() { xdotool mousemove --window "$id" "$@" click 1; }

# Checks the settled picture: both discs exact, the red one on the square of the given half side,
# nothing else in the drawing area.
expect_stopped() {
  local what=$1 half_side=$2
  settle || fail "the dot does not stand still ($what)"
  check_window "$work/settled.png" 1 none --half-side "$half_side" >"$work/check.log" ||
    { cat "$work/check.log"; fail "$what: the picture's checks"; }
  echo "ok: $what: the two exact discs, the red one on the square of half side $half_side, no trail"
}

moves || fail "the dot does not move"
echo "ok: the animation runs"

# --- Stop and Start by the pointer ---------------------------------------------------------------
# At the start-up radius of 100 the red dot's square (half side 70) ends 10 rows above the panel:
# every stopped picture shows both dots.
click "${button[@]}"
expect_stopped "a click on Stop" 70
click "${button[@]}"
moves || fail "a click on Start did not move the dot on"
echo "ok: a click on Start moved the dot on"
click "${button[@]}"
expect_stopped "a second click on Stop" 70

# --- A typed radius ------------------------------------------------------------------------------
# Stopped, the field takes typed digits and Backspace (and nothing else: no Ctrl+A); 30 in place
# of 100 gives the square of half side trunc(30 cos 45°) = 21, on which the dot runs from its
# next tick on.
click "${field[@]}"
xdotool key --clearmodifiers End BackSpace BackSpace BackSpace
xdotool type --delay 50 30
click "${button[@]}"
moves || fail "the dot does not move after the radius was typed"
click "${button[@]}"
expect_stopped "the typed radius 30" 21

# --- The error box -------------------------------------------------------------------------------
# Leading zeros keep the radius at 30 ("000000030"); a 9 typed in front makes a number beyond the
# 32-bit range, no integer: the program shows its error box, captioned with the application title.
click "${field[@]}"
xdotool key --clearmodifiers Home
xdotool type --delay 50 0000000
xdotool key --clearmodifiers Home
xdotool type 9
# The program's visible window captioned orbit (--all: the window must meet every condition).
box_shown() { xdotool search --all --onlyvisible --pid "$orbit_pid" --name '^orbit$' >/dev/null; }
wait_until box_shown || fail "no error box captioned orbit after typing 9000000030"
box=$(xdotool search --all --onlyvisible --pid "$orbit_pid" --name '^orbit$' | head -n1)
echo "ok: the text 9000000030 brought the error box"
# Its one button, OK, has the focus: Enter closes it.
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
box_gone() { ! xdotool search --all --onlyvisible --pid "$orbit_pid" --name '^orbit$' >/dev/null; }
wait_until box_gone || fail "Enter on the error box's OK did not close it"
echo "ok: OK closed the error box"

# The radius stays 30.
click "${button[@]}"
moves || fail "the dot does not move after the error box"
click "${button[@]}"
expect_stopped "after the error box, the radius still 30" 21

close_and_expect_exit_0
