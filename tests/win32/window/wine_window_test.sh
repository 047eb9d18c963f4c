#!/usr/bin/env bash
# The Windows program's real window under Wine on a fresh Xvfb display (no window manager):
# pictures of its client area (ImageMagick's import of the Xvfb screen) checked for the two
# exact dots and no trail; the rate at speeds 45 and 90 against the clock; Stop and Start by
# mouse clicks (xdotool); a typed radius, Ctrl+V withheld, a pasted radius; the error box for
# pasted text that is no integer; the close button and exit code 0. Exits 77 when a tool is
# missing.
#
#   wine_window_test.sh <wine_run.sh> <prefix> <orbit.exe> <win32_window_tool.exe>
#                       <picture_check.exe>
#
# The prefix must be this test's own (tests/support/with_wine_on_xvfb.sh says why): it is made on
# first use, and its wineserver is ended before and after the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
test_name="Windows window under Wine"
source "$here/wine_program_test_lib.sh"
require_tools Xvfb xdotool import convert wineserver
start_wine_session "$wine_run" "$prefix" 1400x900x24
# The client area's picture as $work/NAME.ppm; judge checks it at a radius: prints the check's
# line, fails on a bad picture. picture does both.
client=""
capture() {
  local x y w h
  read -r x y w h <<<"$client"
  import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 "$work/$1.ppm"
}
judge() { picture_check orbit "$work/$1.ppm" 350 "$2"; }
picture() { capture "$1" && judge "$1" "$2"; }
# Checks a picture in this shell (a failure ends the test); its line is then in $line.
# A picture taken between a tick's erase and its red dot (Wine sends each drawing to the X
# server as it is made) shows no red dot: only that is taken again, at most twice.
line=""
check() {
  local attempt
  for attempt in 1 2 3; do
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
# Checks that the dot makes from $2 to $3 steps a second on the square of radius $1, against the
# clock. Pictures are taken about a second apart (less than a lap at the highest rate, so that
# the steps between two add up) and checked only afterwards: a Wine process started in the
# program's session would take its server from the program's ticks. A picture's capture may take
# a good part of a second on a busy machine, and the angle it gives may be a step off either way:
# the rate lies between the fewest steps over the longest time the first and the last picture
# may be apart and the most steps over the shortest. A round that leaves that range across a
# bound is followed by a longer one, until the range lies wholly inside the bounds or wholly
# outside them; two pictures a lap or more apart (a slow capture) start the count again, and one
# between a tick's erase and its red dot is left out. $steps is then the range. The number of
# rounds is a bound against a hang, not part of the measure.
steps=""
rate_between() {
  local radius="$1" low="$2" high="$3" seconds i begun ended angle from s0 e0 n verdict
  for seconds in 10 20 40; do
    : >"$work/rate.times"
    for i in $(seq 0 "$seconds"); do
      begun="$(date +%s.%N)"
      capture "rate$i"
      echo "rate$i $begun $(date +%s.%N)" >>"$work/rate.times"
      sleep 1
    done
    angle="" n=0 verdict=open
    while read -r i begun ended; do
      if ! line="$(judge "$i" "$radius" </dev/null)"; then
        [[ "$line" == *"no red dot"* ]] && continue
        fail "picture $i: $line"
      fi
      if [ -z "$angle" ] ||
        awk -v a="$from" -v b="$ended" -v hi="$high" 'BEGIN { exit !(b - a >= 360 / hi) }'; then
        angle="$(field angle "$line")" s0="$begun" e0="$ended" from="$begun" n=0
        continue
      fi
      n=$((n + ($(field angle "$line") - angle + 360) % 360))
      angle="$(field angle "$line")" from="$begun"
      read -r steps verdict <<<"$(awk -v n="$n" -v s0="$s0" -v e0="$e0" -v s1="$begun" \
        -v e1="$ended" -v lo="$low" -v hi="$high" 'BEGIN {
          slow = (n - 2) / (e1 - s0); fast = (n + 2) / (s1 - e0)
          printf "%.1f-%.1f %s\n", slow, fast,
            (slow > lo && fast < hi) ? "inside" : (fast <= lo || slow >= hi) ? "outside" : "open" }')"
    done <"$work/rate.times"
    case "$verdict" in
      inside) return 0 ;;
      outside) fail "$steps steps a second on radius $radius, not $low to $high" ;;
    esac
  done
  fail "the rate on radius $radius could not be told apart from $low to $high: $steps"
}

wine "$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
wait_until xdotool search --name '^Form1$' || fail "no window Form1"
wait_until tool client || fail "Form1 has no client area"
client="$(tool client)"
id="$(xdotool search --name '^Form1$' | head -n1)"  # its X window, for settle and moves
wait_until picture first 100 || fail "no two dots on the window: $(picture first 100)"

# --- The dots -------------------------------------------------------------------------------
# At Wine's 96 dpi the window's font measures as MS Sans Serif's raster face does on Windows (13
# pixels for the text "0"), so the panel starts below the orbit of radius 100: the red dot shows
# in every picture, from the first tick on. (Measured 11 pixels high, as a stand-in font may be,
# the panel starts at 308 and hides the orbit's lower side for the first 100 ticks after start.)
for i in 1 2 3 4 5; do
  check "dots$i" 100
  [ "$(field red "$line")" != hidden ] ||
    fail "picture dots$i: the red dot is under the panel ($line): the window's font measures other than on Windows (Wine's own fonts missing? bash scripts/setup.sh installs them)"
  sleep 0.2
done
lowest=$(($(field black "$line" | cut -d, -f2) + 70 + 3))
[ "$lowest" -lt "$(field panel "$line")" ] ||
  fail "the orbit's lowest row $lowest is not above the panel ($line)"
echo "ok: two exact 8 x 8 discs above the panel, the black one on x 350, no trail, and the whole orbit above the panel ($line)"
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
rate_between 50 "$(awk 'BEGIN { print 45 * 0.95 }')" "$(awk 'BEGIN { print 45 * 1.05 }')"
echo "ok: a click on Start moves the dot again on the square of radius 50 ($line), $steps steps a second at speed 45 against the clock"

# --- The speed 90 by the slider's End key ---------------------------------------------------
click_control Button
wait_until test "$(tool text Button 0)" = Start || fail "Stop did not stop"
click_control msctls_trackbar32
xdotool key End
wait_until test "$(tool text Static 1)" = "Speed:=90" || fail "the slider's End did not give 90"
click_control Button
wait_until test "$(tool text Button 0)" = Stop || fail "Start did not start"
rate_between 50 "$(awk 'BEGIN { print 90 * 0.95 }')" "$(awk 'BEGIN { print 90 * 1.05 }')"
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
wait_until test "$(tool text Button 0)" = Stop || fail "Start did not start"
# The first tick after Start takes the red dot onto the orbit of radius -5.
wait_until picture pasted -5 || fail "no tick took the red dot onto radius -5: $(picture pasted -5)"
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
