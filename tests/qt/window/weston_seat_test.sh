#!/usr/bin/env bash
# What a user does to the running window on Wayland, done with a pointer and a keyboard: weston
# runs on its X11 backend (pixman renderer, the output 1024 x 640 logical at the given scale) in a
# window of a fresh Xvfb, so its seat gets what the X server gets, and xdotool sends input there
# through XTest. The program runs on Qt's Wayland platform, where Qt draws the window's frame
# itself: a title bar of 30 pixels with minimise, maximise and close buttons.
#
#   resize    the maximise button of the frame, then the same button again: the window at the
#             whole output, then back at 700 x 559. Each time the picture must show the panel and
#             the dots' square where the program put them when it was made (a resize moves
#             neither), the rest of the client area background (no trail, nothing left of the
#             size before), and weston's scene graph the drawing sub-surface over exactly the new
#             client area; and the red dot goes on moving.
#   drag      the frame's bottom right corner dragged: smaller, then larger than at the start,
#             each size checked as above (the strips the enlargement uncovers background too).
#   minimise  the minimise button of the frame: the scene graph lists no view of the window and
#             the output shows none, while the program runs; then Super+Tab, the window switcher
#             of weston's desktop shell, the one way back the shell gives (it has no task bar, and
#             the panel is off): the window whole again, the sub-surface over its client area, and
#             the red dot moving.
#
# Pictures are weston-screenshooter's of the whole output, as the headless tests take them; they
# show weston's pointer too. The test parks the pointer where it hides nothing that is checked:
# over the wallpaper, where its square (from the scene graph) is painted over with the wallpaper
# before the check, or over the title bar when the window fills the output.
#
#   weston_seat_test.sh <orbit> <picture_check> <qt_platform_plugin> <scale>
#                       <resize|drag|minimise> [subsurface|image]
#
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's convert, weston (or its X11 backend),
# weston-screenshooter, weston-debug or Qt's Wayland platform plugin is missing.
set -euo pipefail
orbit=$1 check=$2 plugin=$3 scale=$4 action=$5 drawing=${6:-subsurface}
case $action in resize | drag | minimise) ;; *) echo "unknown action $action" >&2; exit 2 ;; esac
case $drawing in subsurface | image) ;; *) echo "unknown drawing surface $drawing" >&2; exit 2 ;; esac
test_name="$action, output scale $scale"
wallpaper='#0000ff'  # pure blue: no pixel of the window has it

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" weston_pid="" orbit_pid=""
cleanup_vars="orbit_pid weston_pid xvfb_pid"
show_logs() {
  if [ -f "$work/check.log" ]; then echo "--- last check:"; cat "$work/check.log"; fi
  if [ -f "$work/scene.txt" ]; then echo "--- last scene graph:"; cat "$work/scene.txt"; fi
}
source "$here/../../support/window_test_lib.sh"
require_tools Xvfb xdotool convert weston weston-screenshooter weston-debug
if ! "$plugin" wayland; then
  echo "SKIPPED: Qt has no Wayland platform plugin (scripts/setup.sh installs qt6-wayland)"
  exit 77
fi
source "$here/weston_test_lib.sh"
# An X screen that holds the whole output in device pixels; weston's window is its only one.
start_xvfb -screen 0 "$((1024 * scale))x$((640 * scale))x24"
unset QT_QPA_PLATFORM
start_weston --backend=x11-backend.so --width=1024 --height=640
wait_until xdotool search --class '^Weston Compositor$' ||
  { cat "$work/weston.log"; fail "weston opened no X window"; }
weston_window=$(xdotool search --class '^Weston Compositor$' | head -n1)
start_orbit_on_weston --

# Pointer and keys, at logical pixels of the output.
point_at() { xdotool mousemove --window "$weston_window" "$(($1 * scale))" "$(($2 * scale))"; }

# The window's place "x0 y0 x1 y1" (logical, right and bottom exclusive) in a fresh scene graph.
window_place() { scene_graph && view_place "$toplevel_view"; }
window_at() { [ "$(window_place)" = "$1" ]; }
# The pointer stands at x,y: its picture in the scene graph holds that point.
pointer_at() {
  local x0 y0 x1 y1
  scene_graph || return 1
  read -r x0 y0 x1 y1 <<<"$(view_place 'role wl_pointer-cursor')"
  [ -n "$y1" ] && [ "$1" -ge "$x0" ] && [ "$1" -lt "$x1" ] && [ "$2" -ge "$y0" ] && [ "$2" -lt "$y1" ]
}
# Moves the pointer to x,y (by way of the pixel beside it: a motion weston missed is made again,
# which a move to where the X pointer already is would not do) and checks that weston shows it
# there; with "program", that it is the program's pointer, over its window.
pointer_goes_to() {
  point_at "$(($1 + 1))" "$2" && point_at "$1" "$2" && pointer_at "$1" "$2" || return 1
  [ "${3:-}" != program ] || pointer_owner | grep -q "PID $orbit_pid,"
}
pointer_owner() { grep 'role wl_pointer-cursor' "$work/scene.txt"; }
park_pointer() {
  wait_until pointer_goes_to "$@" || fail "weston does not show the ${3:-} pointer at $1,$2"
}

# A picture of the output with the pointer taken out where it lies on the wallpaper: its square
# is painted with the wallpaper's colour, unless it touches the window, whose every pixel counts.
# The pointer stands still while the test takes pictures, so the scene graph read after the
# picture has it where the picture has it.
picture() {
  shot || return 1
  scene_graph || return 1
  local c w cx0 cy0 cx1 cy1 wx0 wy0 wx1 wy1
  c=$(view_place 'role wl_pointer-cursor')
  w=$(view_place "$toplevel_view")
  [ -n "$c" ] || return 0
  read -r cx0 cy0 cx1 cy1 <<<"$c"
  if [ -n "$w" ]; then
    read -r wx0 wy0 wx1 wy1 <<<"$w"
    if [ "$cx0" -lt "$wx1" ] && [ "$wx0" -lt "$cx1" ] && [ "$cy0" -lt "$wy1" ] &&
      [ "$wy0" -lt "$cy1" ]; then return 0; fi
  fi
  convert "$work/shot.png" -fill "$wallpaper" -draw \
    "rectangle $((cx0 * scale)),$((cy0 * scale)) $((cx1 * scale - 1)),$((cy1 * scale - 1))" \
    "PNG32:$work/shot.png"
}
# Checks the picture taken, of the window at the outer size given; the verdict is the checker's
# exit code.
check_shot() { check_window "$work/shot.png" "$scale" "$wallpaper" --size "$1" >"$work/check.log"; }
# The window right at that size: the picture passes, and the drawing sub-surface (where the
# program has one) lies over the client area the checker found.
right_window() {
  picture && check_shot "$1" || return 1
  [ "$drawing" = image ] || subsurface_over_client_area >"$work/placed.log"
}
# The red dot moves: pictures, each right, until one shows it elsewhere than the first.
red_dot() { sed -n 's/^red dot at //p' "$work/check.log"; }
keeps_drawing() {
  local first i
  first=$(red_dot)
  for i in $(seq 100); do
    picture || fail "weston-screenshooter took no picture"
    # At the radius of 100 the red dot never reaches the panel: every picture shows it.
    check_shot "$1" || fail "picture $i at $1 after the red dot $first"
    if [ "$(red_dot)" != "$first" ]; then
      echo "ok: the red dot moves on: from $first to $(red_dot)"
      return 0
    fi
  done
  fail "the red dot stays at $first through 100 pictures"
}
# Waits for the window right at the size given, then for the red dot to move.
expect_window() {
  rm -f "$work/placed.log"
  wait_until right_window "$1" || {
    [ ! -f "$work/placed.log" ] || cat "$work/placed.log"
    fail "no right window at $1 ($2)"
  }
  echo "ok: the window at $1 $2: the panel and the dots where the program put them, the rest" \
    "background"
  [ "$drawing" = image ] || echo "ok: $(cat "$work/placed.log")"
  keeps_drawing "$1"
}

# The frame's buttons, from the window's place: 18 pixels square, 5 apart, the close button 3
# from the right edge, all in the middle of the title bar.
title_button() {  # minimise | maximise -> "x y"
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 <<<"$(window_place)"
  case $1 in maximise) echo "$((x1 - 35)) $((y0 + 15))" ;; minimise) echo "$((x1 - 58)) $((y0 + 15))" ;; esac
}
press() {
  local x y
  read -r x y <<<"$(title_button "$1")"
  park_pointer "$x" "$y" program
  xdotool click 1 || fail "xdotool could not click the $1 button at $x,$y"
  echo "pressed the frame's $1 button at $x,$y"
}

# Drags the frame's bottom right corner by dx,dy: points there and waits until the program gives
# the pointer its picture, presses, waits until weston's shell has taken the pointer for the
# resize (the shell's own surface then gives the pointer its picture), moves in two steps and
# lets go.
resizing() { scene_graph && ! pointer_owner | grep -q "PID $orbit_pid,"; }
drag_corner() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 <<<"$(window_place)"
  park_pointer "$((x1 - 1))" "$((y1 - 1))" program
  xdotool mousedown 1 || fail "xdotool could not press the frame's corner"
  wait_until resizing || { xdotool mouseup 1; fail "pressing the frame's corner started no resize"; }
  point_at "$((x1 - 1 + $1 / 2))" "$((y1 - 1 + $2 / 2))" &&
    point_at "$((x1 - 1 + $1))" "$((y1 - 1 + $2))" && xdotool mouseup 1 ||
    fail "xdotool could not drag the frame's corner"
  echo "dragged the frame's bottom right corner by $1,$2"
  wait_until window_at "$x0 $y0 $((x1 + $1)) $((y1 + $2))" ||
    fail "the drag did not make the window $((x1 + $1 - x0)) x $((y1 + $2 - y0)): $(window_place)"
}

wait_until window_place || fail "the window did not show"
normal=$(window_place)
park_pointer 0 0
expect_window 700x559 "where the shell placed it ($normal)"

full="0 0 1024 640"
if [ "$action" = resize ]; then
  press maximise
  wait_until window_at "$full" ||
    fail "the maximise button did not give the window the whole output: $(window_place)"
  # Over the title bar, clear of the buttons and the client area.
  park_pointer 200 8
  expect_window 1024x640 "maximised"
  press maximise
  wait_until window_at "$normal" ||
    fail "the button did not give the window its place back ($normal): $(window_place)"
  park_pointer 0 0
  expect_window 700x559 "back at its place ($normal)"
elif [ "$action" = drag ]; then
  # Smaller, though not below the panel's right and bottom edges (which would bring scroll
  # bars), then larger than at the start, down to the output's bottom edge.
  drag_corner -80 -50
  park_pointer 0 0
  expect_window 620x509 "made smaller by its corner"
  read -r x0 y0 x1 y1 <<<"$(window_place)"
  drag_corner 160 "$((639 - y1))"
  park_pointer 0 0
  expect_window "780x$((639 - y0))" "made larger by its corner"
else
  press minimise
  park_pointer 0 0
  minimised() {
    scene_graph || return 1
    ! grep -qF "$toplevel_view" "$work/scene.txt" || return 1
    picture || return 1
    local verdict=0
    check_shot 700x559 || verdict=$?
    [ "$verdict" -eq 4 ]
  }
  wait_until minimised || fail "the minimise button did not minimise the window"
  kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"
  echo "ok: minimised: no view of the window in the scene graph, none on the output, the" \
    "program runs"
  # The switcher goes to the next window while Super is held and shows it when Super is let go.
  xdotool keydown super key Tab keyup super || fail "xdotool could not press Super+Tab"
  wait_until window_place || fail "Super+Tab did not bring the window back"
  expect_window 700x559 "restored by Super+Tab ($(window_place))"
fi
kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"
