#!/usr/bin/env bash
# The window system's repaints of the real window under Xvfb (no window manager): an enlarged
# window repaints only the strips it uncovers, an uncovered area and a window mapped again are
# erased and show only the red dot, and the red dot never shows over the panel and its controls.
#
#   xvfb_expose_test.sh <orbit> <picture_check>
#
# Exits 77 when a tool it needs is missing.
set -euo pipefail
orbit=$1 check=$2

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid="" cover_pid=""
cleanup_vars="cover_pid orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
require_tools Xvfb xdotool xwininfo xmessage import compare convert

start_x_screen

start_at_top_left

size=(--size 700x559)

# Stops the animation; at the radius of 100 both dots are in view wherever the red one stops (its
# square ends 10 rows above the panel).
stop_in_view() {
  space
  settle || fail "the animation does not stop"
  check_window "$work/settled.png" 1 none "${size[@]}" >"$work/check.log" ||
    { cat "$work/check.log"; fail "the stopped window's checks"; }
}

# Checks the settled window with the given options.
expect() {
  local what=$1
  shift
  settle || fail "the window does not settle ($what)"
  check_window "$work/settled.png" 1 none "${size[@]}" "$@" >"$work/check.log" ||
    { cat "$work/check.log"; fail "$what"; }
  echo "ok: $what"
}

moves || fail "the dot does not move"
stop_in_view
echo "ok: stopped with both dots in view"

# --- Enlarging: only the uncovered strips are repainted, so the centre dot stays ----------------
xdotool windowsize --sync "$id" 800 640
size=(--size 800x640)
expect "enlarging repaints only the strips it uncovers: both dots stay, the strips are background"

# --- Uncovering: the area is erased and only the red dot is redrawn ------------------------------
# Once a picture of the window shows the covering window, it covers the window on the screen (Xvfb
# keeps no backing store), so that taking it away exposes what it covered. The window stands
# still, so any change in its picture is the covering window's; the picture to compare with is
# taken before the covering window starts, which may show before the next picture is taken.
shot before_cover
xmessage -geometry +330+232 -buttons "" cover >/dev/null 2>&1 &
cover_pid=$!
covered() { shot covered && ! same before_cover covered; }
wait_until covered || fail "the covering window did not show over the window"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null || true
cover_pid=""
expect "uncovering the centre dot erases it, and the red dot stays" --no-centre

# --- Unmapped and mapped again: the whole client area is erased and the red dot redrawn ----------
space
moves || fail "the animation does not start again"
stop_in_view
xdotool windowunmap --sync "$id"
xdotool windowmap --sync "$id"
expect "mapped again, the window shows the red dot and no centre dot" --no-centre

# --- The red dot passes under the panel and never shows over it ---------------------------------
# Stopped, the focus on the button: Tab, Tab to the radius field, which selects its text.
xdotool key --clearmodifiers Tab Tab
xdotool type --delay 50 250
xdotool key --clearmodifiers Tab
space
moves || fail "the animation does not start with the large radius"
# Pictures until the red dot has gone under the panel and come out again (a lap is 8 s; the bound
# is several laps), each checked: the dot never shows over the panel.
under=0 pictures=0 out_again=0
while [ "$pictures" -lt 300 ]; do
  shot running
  pictures=$((pictures + 1))
  verdict=0
  check_window "$work/running.png" 1 none "${size[@]}" --any-radius >"$work/check.log" ||
    verdict=$?
  case $verdict in
    0) if [ "$under" -gt 0 ]; then out_again=1; break; fi ;;
    3) under=$((under + 1)) ;;
    *) cat "$work/check.log"; fail "a picture of the running window" ;;
  esac
done
[ "$under" -gt 0 ] || fail "the red dot never passed under the panel in $pictures pictures"
[ "$out_again" -eq 1 ] || fail "the red dot did not come out from under the panel"
echo "ok: the red dot passed under the panel ($under of $pictures pictures) and never showed over it"
