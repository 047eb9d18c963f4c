#!/usr/bin/env bash
# The program in a real Wayland window: starts weston headless with its pixman renderer at the
# given output scale, on a wallpaper of one colour and without the shell's panel, runs the built
# executable on Qt's Wayland platform, and checks screenshots of the whole output
# (weston-screenshooter, which needs weston's debug protocol) through one lap of the red dot.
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
# Checks the picture taken; the verdict is the checker's exit code.
check_shot() { "$check" "$work/shot.png" "$scale" "$wallpaper" >"$work/check.log"; }
# The window shows once a picture passes: the shell fades the output in, and the window's first
# frames come before the drawing area's.
shows_window() { shot && check_shot; }

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
wait_until shows_window || { cat "$work/check.log"; fail "no right picture of the window on the output"; }
echo "ok: the window is on the output"

# Pictures until the red dot has gone once round its square (360 ticks, 8 s at the default speed),
# every one checked: a square it has passed through must show the background again. At the
# radius of 100 the dot never reaches the panel, so each picture shows it. The side of the square
# it stands on comes from its offset from the centre; the lap is over when it has stood on all four
# sides and is back on the first.
side_of() {  # offset "(dx,dy)" -> the side: top, right, bottom or left (a corner counts as either)
  local dx dy
  IFS=',' read -r dx dy <<<"${1//[()]/}"
  if [ "$dy" -eq -70 ]; then echo top; elif [ "$dx" -eq 70 ]; then echo right
  elif [ "$dy" -eq 70 ]; then echo bottom; else echo left; fi
}
first_side="" seen="" pictures=0 first_dot="" last_dot=""
while [ "$pictures" -lt 400 ]; do
  shot || fail "weston-screenshooter took no picture"
  pictures=$((pictures + 1))
  check_shot || { cat "$work/check.log"; fail "picture $pictures at output scale $scale"; }
  last_dot=$(sed -n 's/^red dot at //p' "$work/check.log")
  [ -n "$first_dot" ] || first_dot=$last_dot
  side=$(side_of "$(sed -n 's/.*half side 70: offset \(([^)]*)\).*/\1/p' "$work/check.log")")
  [ -n "$first_side" ] || first_side=$side
  case " $seen " in *" $side "*) ;; *) seen="$seen $side" ;; esac
  # Back on the first side after all four: one lap.
  if [ "$(wc -w <<<"$seen")" -eq 4 ] && [ "$side" = "$first_side" ]; then break; fi
done
[ "$(wc -w <<<"$seen")" -eq 4 ] && [ "$side" = "$first_side" ] ||
  fail "no whole lap in $pictures pictures (sides seen:$seen)"
kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"
echo "ok: through one lap ($pictures pictures, the red dot from $first_dot to $last_dot) the" \
  "drawing area showed only the background and the two dots"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work/shot.png" "$keep/weston-scale$scale.png"
fi
