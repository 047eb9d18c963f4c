#!/usr/bin/env bash
# The program in a real Wayland window: starts weston headless with its pixman renderer at the
# given output scale, on a wallpaper of one colour and without the shell's panel, runs the built
# executable on Qt's Wayland platform, waits more than one lap of the red dot, and checks a
# screenshot of the whole output (weston-screenshooter, which needs weston's debug protocol).
#
# The picture is the whole output in device pixels (1024 x 640 logical, so 2048 x 1280 at scale 2),
# taken by weston-screenshooter through weston's screenshooter protocol, which weston offers only
# with --debug. The shell places the window where it likes (at 127,70 logical in our runs); on
# Wayland Qt draws the window's frame itself, inside the outer 700 x 559: a title
# bar of 30 pixels and 3 at the other sides, so the client area starts at 3,30 within the window.
# The checker finds the window as what is not wallpaper, and the client area by the panel's bevel.
#
#   weston_window_test.sh <orbit> <output_screenshot_check> <scale> [folder-to-keep-pictures]
#
# Exits 77 (skipped) when weston, weston-screenshooter or Qt's Wayland platform plugin is missing.
set -euo pipefail
orbit=$1 check=$2 scale=$3 keep=${4:-}
wallpaper='#0000ff'  # pure blue: no pixel of the window has it

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
weston_pid="" orbit_pid=""
cleanup_vars="orbit_pid weston_pid"
show_logs() {
  if [ -n "$keep" ] && [ -f "$work/shot.png" ]; then
    mkdir -p "$keep"
    cp "$work/shot.png" "$keep/weston-scale$scale.png"
    echo "the picture checked is in $keep/weston-scale$scale.png"
  fi
}
source "$here/window_test_lib.sh"
require_tools weston weston-screenshooter
if ! "$check" --has-platform-plugin wayland; then
  echo "SKIPPED: Qt has no Wayland platform plugin (scripts/setup.sh installs qt6-wayland)"
  exit 77
fi

# The compositor's sockets live in a private runtime folder; nothing of the caller's session
# (X or Wayland) reaches the program.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
export XDG_RUNTIME_DIR="$runtime"
socket="orbit-test"
# The shell fills the background with its colour when the image cannot be read.
cat >"$work/weston.ini" <<EOF
[shell]
background-image=$work/no-such-image
background-color=0xff${wallpaper#\#}
panel-position=none
EOF
# Without --idle-time=0 the output blanks after 300 s; the screenshooter needs --debug.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 --debug \
  --scale="$scale" --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until test -S "$runtime/$socket" || { cat "$work/weston.log"; fail "weston did not start"; }
echo "weston on $socket at output scale $scale"

# weston-screenshooter writes the whole output into the current folder under a name of its own.
mkdir "$work/shots"
shot() {
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && WAYLAND_DISPLAY="$socket" weston-screenshooter) >/dev/null 2>&1 || return 1
  local file
  file=$(ls "$work/shots/"*.png 2>/dev/null | head -n1)
  [ -n "$file" ] || return 1
  mv "$file" "$work/shot.png"
}
shows_window() {
  shot || return 1
  local code=0
  "$check" "$work/shot.png" "$scale" "$wallpaper" >/dev/null || code=$?
  [ "$code" -ne 4 ]
}

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
wait_until shows_window || fail "no window on the output"
echo "ok: the window is on the output"

# One lap is 360 ticks, 8 s at the default speed of 45 steps per second: every square the red
# dot has passed through has been drawn and erased once by then.
sleep 9
kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"

# Unless the red dot stands under the panel in the picture, one picture decides.
verdict=3
for attempt in $(seq 20); do
  shot || fail "weston-screenshooter took no picture"
  verdict=0
  "$check" "$work/shot.png" "$scale" "$wallpaper" || verdict=$?
  [ "$verdict" -eq 3 ] || break
  sleep 0.5
done
[ "$verdict" -eq 0 ] || fail "the screenshot's checks after one lap at output scale $scale"
kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"
echo "ok: after one lap the drawing area shows only the background and the two dots"

# The animation still runs: a little later the red dot stands elsewhere.
red_dot() { "$check" "$work/shot.png" "$scale" "$wallpaper" | sed -n 's/^red dot at //p'; }
first=$(red_dot) second=""
for attempt in $(seq 20); do
  sleep 0.5
  shot || fail "weston-screenshooter took no picture"
  second=$(red_dot)
  [ -z "$second" ] || break  # else the red dot stands under the panel
done
[ -n "$first" ] && [ -n "$second" ] && [ "$first" != "$second" ] ||
  fail "the red dot does not move: at '$first', then at '$second'"
echo "ok: the red dot moves on, from $first to $second"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/shot.png" "$keep/weston-scale$scale.png"
fi
