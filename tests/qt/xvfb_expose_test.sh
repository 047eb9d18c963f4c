#!/usr/bin/env bash
# The window system's repaints of the real window under Xvfb (no window manager): an enlarged
# window repaints only the strips it uncovers, an uncovered area and a window mapped again are
# erased and show only the red dot, and the red dot never shows over the panel and its controls.
#
#   xvfb_expose_test.sh <orbit> <screenshot_check>
#
# Exits 77 when a tool it needs is missing.
set -euo pipefail
orbit=$1 check=$2

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid="" cover_pid=""
cleanup_vars="cover_pid orbit_pid xvfb_pid"
source "$here/window_test_lib.sh"
require_tools Xvfb xdotool xwininfo xmessage import compare

start_xvfb -screen 0 1024x768x24
wait_until xwininfo -root || fail "no X display at $DISPLAY"
echo "Xvfb on $DISPLAY"

"$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
wait_until xdotool search --pid "$orbit_pid" --name '^Form1$' || fail "no window captioned Form1"
id=$(xdotool search --pid "$orbit_pid" --name '^Form1$' | head -n1)
xdotool windowmove --sync "$id" 0 0
xdotool windowfocus --sync "$id"

size=(--size 700x559)

# Stops the animation with both dots in view (the red one may stand under the panel: then start,
# move on and stop again).
stop_in_view() {
  local attempt verdict=3
  for attempt in $(seq 20); do
    space
    settle || fail "the animation does not stop"
    verdict=0
    "$check" "${size[@]}" "$work/settled.png" >"$work/check.log" || verdict=$?
    [ "$verdict" -eq 3 ] || break
    space
    moves || fail "the animation does not start again"
  done
  [ "$verdict" -eq 0 ] || { cat "$work/check.log"; fail "the stopped window's checks"; }
}

# Checks the settled window with the given options.
expect() {
  local what=$1
  shift
  settle || fail "the window does not settle ($what)"
  "$check" "${size[@]}" "$@" "$work/settled.png" >"$work/check.log" ||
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
xmessage -geometry +330+232 -buttons "" cover >/dev/null 2>&1 &
cover_pid=$!
wait_until xdotool search --pid "$cover_pid" --onlyvisible . || fail "the covering window did not show"
sleep 0.3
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
under=0
for i in $(seq 45); do
  shot running
  verdict=0
  "$check" "${size[@]}" --any-radius "$work/running.png" >"$work/check.log" || verdict=$?
  [ "$verdict" -eq 1 ] && { cat "$work/check.log"; fail "a picture of the running window"; }
  [ "$verdict" -eq 3 ] && under=$((under + 1))
  sleep 0.2
done
[ "$under" -gt 0 ] || fail "the red dot never passed under the panel"
echo "ok: the red dot passed under the panel in $under of 45 pictures and never showed over it"
