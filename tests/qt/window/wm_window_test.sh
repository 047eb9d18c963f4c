#!/usr/bin/env bash
# The program under a real window manager on Xvfb: the frame's place and size on the first map,
# minimise and restore, a minimised start restored without a size jump, a maximised start and back,
# closing; and with openbox the desktop densities that Xft.dpi sets in the X resources.
#
#   wm_window_test.sh openbox|xfwm4 <orbit> <x_window_tool> <x_close_request>
#
# Exits 77 (skipped) when Xvfb, the window manager or the X tools are missing.
set -euo pipefail
wm=$1 orbit=$2 tool=$3 close_request=$4

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" wm_pid="" orbit_pid=""
cleanup_vars="orbit_pid wm_pid xvfb_pid"
test_name=$wm
show_logs() {
  if [ -f "$work/wm.log" ]; then echo "--- window manager output:"; tail -n 20 "$work/wm.log"; fi
}
source "$here/../../support/window_test_lib.sh"
require_tools Xvfb xdotool xprop xwininfo xrdb "$wm"
if [ "$wm" = xfwm4 ]; then
  # xfwm4 reads its settings over a session bus; without one it does not start.
  require_tools dbus-run-session
fi

# The server keeps the X resources when the last client leaves (start_xvfb does not let it
# reset), so that Xft.dpi stays set. The screen holds the window at 616,141 even when it is
# scaled by 2.
start_xvfb -screen 0 2800x1600x24
unset QT_SCALE_FACTOR QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING QT_SCREEN_SCALE_FACTORS || true
wait_until xdotool getmouselocation || fail "no X display at $DISPLAY"
echo "Xft.dpi: 96" | xrdb -merge

# The window manager runs once its check window names it.
wm_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1
}
case $wm in
  openbox)
    openbox >"$work/wm.log" 2>&1 &
    wm_pid=$!
    ;;
  xfwm4)
    # Its own session bus, which ends with it; no accessibility bus for it.
    NO_AT_BRIDGE=1 dbus-run-session -- sh -c 'echo $$ >"$0"; exec xfwm4' "$work/wm.pid" \
      >"$work/wm.log" 2>&1 &
    wait_until test -s "$work/wm.pid" || fail "xfwm4 did not start"
    wm_pid=$(cat "$work/wm.pid")
    ;;
  *) echo "unknown window manager $wm"; exit 2 ;;
esac
wait_until wm_running || fail "$wm did not start"
echo "$wm runs on $DISPLAY"

start() {
  "$orbit" "$@" >"$work/orbit.log" 2>&1 &
  orbit_pid=$!
  find_window Form1
  # Framed: the window manager has put its frame about the window.
  wait_until sh -c "xprop -id $id _NET_FRAME_EXTENTS | grep -q =" || fail "the window got no frame"
}

outer() { "$tool" outer "$id"; }
state() { "$tool" state "$id"; }
# Waits until the outer bounds are the given ones; false after the bound.
outer_becomes() { wait_until sh -c "[ \"\$('$tool' outer $id)\" = '$1' ]"; }
# Whether the outer bounds are the given ones to within 2 pixels each.
outer_near() {
  local x y w h ex ey ew eh
  read -r x y w h < <(outer)
  read -r ex ey ew eh <<<"$1"
  within() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
  within "$x" "$ex" && within "$y" "$ey" && within "$w" "$ew" && within "$h" "$eh"
}
# The client size that an outer size leaves inside the window manager's frame.
client_size() {
  local l r t b
  IFS=', ' read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$(($1 - l - r))x$(($2 - t - b))"
}
# Restores a minimised window as a task bar does; the first size on the screen must be the
# final one, with no resize after the map.
restore_without_jump() {
  "$tool" restore "$id" 1000 >"$work/restore.log" || fail "$1: the window was not mapped again"
  local expected
  expected=$(client_size 700 559)
  head -n1 "$work/restore.log" | grep -q "^map $expected " ||
    fail "$1: mapped at $(head -n1 "$work/restore.log"), not at the client size $expected"
  if grep -q '^size' "$work/restore.log"; then
    fail "$1: the size changed after the map: $(tr '\n' ' ' <"$work/restore.log")"
  fi
  echo "ok: $1: restored at its client size $expected from the first map on"
}

normal='616 141 700 559'

# --- A normal start --------------------------------------------------------------------------
start
outer_becomes "$normal" || fail "first map at $(outer), not $normal"
echo "ok: first map: the frame at 616,141, 700 x 559 outer (frame $(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //'))"

"$tool" maximize "$id"
wait_until sh -c "'$tool' state $id | grep -q MAXIMIZED_HORZ" || fail "the window did not maximise"
"$tool" unmaximize "$id"
outer_becomes "$normal" || fail "maximised and back: $(outer), not $normal"
state | grep -q MAXIMIZED && fail "still maximised: $(state)"
echo "ok: maximised and back to $normal"

"$tool" iconify "$id"
wait_until sh -c "'$tool' state $id | grep -q Iconic" || fail "the window did not minimise"
restore_without_jump "minimised and restored"
outer_becomes "$normal" || fail "restored at $(outer), not $normal"
close_and_expect_exit_0

# --- A minimised start -----------------------------------------------------------------------
start -iconic
state | grep -q Iconic || fail "-iconic: not minimised at start: $(state)"
restore_without_jump "-iconic"
outer_becomes "$normal" || fail "-iconic restored at $(outer), not $normal"
close_and_expect_exit_0

# --- A maximised start -----------------------------------------------------------------------
start -maximized
wait_until sh -c "'$tool' state $id | grep -q MAXIMIZED_VERT" || fail "-maximized: not maximised"
"$tool" unmaximize "$id"
outer_becomes "$normal" || fail "-maximized, then restored: $(outer), not $normal"
echo "ok: -maximized, then restored to $normal"
close_and_expect_exit_0

# --- Densities -------------------------------------------------------------------------------
# Below 1.5 the window keeps 700 x 559 device pixels and the program lays itself out at the
# density; from 1.5 on the whole window is scaled, the frame excepted: the frame is the window
# manager's, in device pixels, and Qt rounds it to the window's own pixels, so the outer bounds
# are the scaled ones to within 2 device pixels.
if [ "$wm" = openbox ]; then
  for row in "120 1" "144 1.5" "192 2"; do
    read -r dpi factor <<<"$row"
    echo "Xft.dpi: $dpi" | xrdb -merge
    start
    expected=$(awk -v f="$factor" 'BEGIN { printf "%d %d %d %d", 616 * f + 0.5, 141 * f + 0.5, 700 * f + 0.5, 559 * f + 0.5 }')
    wait_until sh -c "xwininfo -id $id | grep -q 'Map State: IsViewable'" || fail "not shown"
    # The frame settles once the window manager has placed it: waited for, within the bound.
    if [ "$factor" = 1 ]; then
      outer_becomes "$normal" || fail "Xft.dpi $dpi: outer $(outer), not $normal"
    else
      wait_until outer_near "$expected" || fail "Xft.dpi $dpi: outer $(outer), not $expected"
    fi
    read -r x y w h < <(outer)
    echo "ok: Xft.dpi $dpi: outer $x $y $w $h device pixels (factor $factor)"
    close_and_expect_exit_0
  done
  echo "Xft.dpi: 96" | xrdb -merge
fi
echo "all checks passed under $wm"
