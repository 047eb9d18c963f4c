#!/usr/bin/env bash
# The Windows program's real window under Wine on a fresh Xvfb display (no window manager):
# pictures of its client area (ImageMagick's import of the Xvfb screen) checked for the two
# exact dots and no trail; the rate at speeds 45 and 90 against the clock; Stop and Start by
# mouse clicks (xdotool); a typed radius, Ctrl+V withheld, a pasted radius; the error box for
# pasted text that is no integer; the close button and exit code 0. Exits 77 when a tool is
# missing.
#
#   wine_window_test.sh <wine_run.sh> <prefix> <orbit.exe> <win32_window_tool.exe>
#                       <win32_picture_check.exe>
#
# The prefix must be this test's own (tests/support/with_wine_on_xvfb.sh says why): it is made on
# first use, and its wineserver is ended before and after the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$1" prefix="$2" orbit="$3" tool_exe="$4" check_exe="$5"
test_name="Windows window under Wine"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
source "$here/../../support/wine_test_lib.sh"
require_tools Xvfb xdotool import convert wineserver
start_wine_session "$wine_run" "$prefix" 1400x900x24
# The client area's picture as PPM, checked: prints the check's line, fails on a bad picture.
client=""
picture() {
  local x y w h
  read -r x y w h <<<"$client"
  import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 "$work/$1.ppm"
  wine "$check_exe" "$work/$1.ppm" 350 "$2" | tr -d '\r'
}
# Checks a picture in this shell (a failure ends the test); its line is then in $line.
# A picture taken between a tick's erase and its red dot (Wine sends each drawing to the X
# server as it is made) shows no red dot: only that is taken again, at most twice; $taken is
# when the accepted picture was begun.
line="" taken=""
check() {
  local attempt
  for attempt in 1 2 3; do
    taken="$(date +%s.%N)"
    if line="$(picture "$1" "$2")"; then return 0; fi
    [[ "$line" == *"no red dot"* ]] || break
  done
  fail "picture $1: $line"
}
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }
click_control() {  # the middle of the N-th control of a class
  local l t r b
  read -r l t r b <<<"$(tool rect "$1" "${2:-0}")"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
}
expect_text() {
  local got
  got="$(tool text "$1" "$2")"
  [ "$got" = "$3" ] || fail "$1 $2 shows '$got', not '$3'"
}
# Steps per second from two pictures $2 seconds apart, against the clock, into $steps.
steps=""
rate() {
  local radius="$1" seconds="$2" t0 t1 a0 a1
  check rate0 "$radius"
  a0="$(field angle "$line")" t0="$taken"
  sleep "$seconds"
  check rate1 "$radius"
  a1="$(field angle "$line")" t1="$taken"
  steps="$(awk -v a0="$a0" -v a1="$a1" -v t0="$t0" -v t1="$t1" \
    'BEGIN { d = (a1 - a0 + 360) % 360; printf "%.1f", d / (t1 - t0) }')"
}

wine "$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
wait_until xdotool search --name '^Form1$' || fail "no window Form1"
wait_until tool client || fail "Form1 has no client area"
client="$(tool client)"
id="$(xdotool search --name '^Form1$' | head -n1)"  # its X window, for settle and moves
wait_until picture first 100 || fail "no two dots on the window: $(picture first 100)"

# --- The dots -------------------------------------------------------------------------------
for i in 1 2 3 4 5; do
  check "dots$i" 100
  sleep 0.2
done
echo "ok: two exact 8 x 8 discs above the panel, the black one on x 350, and no trail ($line)"
expect_text Static 0 "Radius:=100"
expect_text Static 1 "Speed:=45"
[ "$(tool focus)" = "Button Stop" ] || fail "the focus at start-up is on '$(tool focus)'"

# --- Stop by a click; a typed radius; Start by a click; the rate at 45 ---------------------
click_control Button
wait_until test "$(tool text Button 0)" = Start || fail "the button did not turn to Start"
settle || fail "the dot still moves after Stop"
[ "$(tool enabled Edit)" = 1 ] && [ "$(tool enabled msctls_trackbar32)" = 1 ] ||
  fail "the field and the slider are not enabled after Stop"
echo "ok: a click on Stop stops the dot and enables the field and the slider"
click_control Edit
xdotool key --clearmodifiers End BackSpace BackSpace BackSpace
xdotool type --delay 30 "5x0 -"
wait_until test "$(tool text Edit 0)" = 50 || fail "typing 5x0 - left '$(tool text Edit 0)'"
expect_text Static 0 "Radius:=50"
echo "ok: typed 5x0 - gives the radius 50, the letter, blank and sign withheld"
click_control Button
wait_until test "$(tool text Button 0)" = Stop || fail "the button did not turn to Stop"
moves || fail "the dot does not move after Start"
# The square of radius 50 lies wholly above the panel: every picture shows the red dot.
rate 50 3
awk -v s="$steps" 'BEGIN { exit !(s > 45 * 0.95 && s < 45 * 1.05) }' ||
  fail "$steps steps a second at speed 45"
echo "ok: a click on Start moves the dot again on the square of radius 50 ($line), $steps steps a second at speed 45 against the clock"

# --- The speed 90 by the slider's End key ---------------------------------------------------
click_control Button
wait_until test "$(tool text Button 0)" = Start || fail "Stop did not stop"
click_control msctls_trackbar32
xdotool key End
wait_until test "$(tool text Static 1)" = "Speed:=90" || fail "the slider's End did not give 90"
click_control Button
wait_until test "$(tool text Button 0)" = Stop || fail "Start did not start"
rate 50 2
awk -v s="$steps" 'BEGIN { exit !(s > 90 * 0.95 && s < 90 * 1.05) }' ||
  fail "$steps steps a second at speed 90"
echo "ok: $steps steps a second at speed 90 against the clock"

# --- A pasted radius ------------------------------------------------------------------------
click_control Button
wait_until test "$(tool text Button 0)" = Start || fail "Stop did not stop"
tool clipboard "7"
click_control Edit
# Ctrl+V types a character, which the key filter withholds: the digit typed after it lands alone.
xdotool key --clearmodifiers ctrl+v End BackSpace 3
wait_until test "$(tool text Edit 0)" = "53" || fail "Ctrl+V, End, BackSpace, 3 left '$(tool text Edit 0)'"
echo "ok: Ctrl+V in the field is a typed character that the key filter withholds"
tool clipboard "-5"
xdotool key --clearmodifiers Home shift+End shift+Insert
wait_until test "$(tool text Edit 0)" = "-5" || fail "pasting -5 left '$(tool text Edit 0)'"
expect_text Static 0 "Radius:=-5"
click_control Button
sleep 0.3
check pasted -5
[ "$(field red "$line")" = "$(awk -F, '{ print $1 + 3 "," $2 + 3 }' <<<"$(field black "$line")")" ] ||
  fail "the radius -5 does not pin the dot at the centre plus 3, 3: $line"
echo "ok: pasted -5 goes in unfiltered and pins the dot at the centre plus 3, 3"

# --- The error box --------------------------------------------------------------------------
click_control Button
wait_until test "$(tool text Button 0)" = Start || fail "Stop did not stop"
tool clipboard "abc"
click_control Edit
xdotool key --clearmodifiers Home shift+End shift+Insert
wait_until tool box || fail "no message box for the pasted abc"
box="$(tool box)"
for want in "caption orbit" "text 'abc' is not a valid integer value." "button OK" "icon" \
  "owner Form1" "form disabled"; do
  grep -qxF "$want" <<<"$box" || fail "the box lacks '$want': $box"
done
echo "ok: the box says 'abc' is not a valid integer value. under orbit, OK and the stop icon, modal"
xdotool key --clearmodifiers Return
box_closed() { ! tool box >/dev/null 2>&1; }
wait_until box_closed || fail "the box did not close with Enter"
expect_text Edit 0 "abc"
expect_text Static 0 "Radius:=-5"
echo "ok: after OK the field keeps abc and the radius stays"

# --- The close button -----------------------------------------------------------------------
tool close
for i in $(seq 100); do kill -0 "$orbit_pid" 2>/dev/null || break; sleep 0.1; done
code=0
wait "$orbit_pid" || code=$?
orbit_pid=""
[ "$code" -eq 0 ] || fail "exit code $code after the close button"
echo "ok: the close button ends the program with exit code 0"
