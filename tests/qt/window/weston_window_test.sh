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
# Besides the pictures, weston's scene graph (a debug stream, read with weston-debug) must show
# the drawing sub-surface over exactly that client area.
#
# The show request given to the program:
#   normal     the window at its own size
#   maximized  -maximized: the compositor's configure gives the window the whole output, larger
#              than the window's own size
#   iconic     -iconic: the program asks the compositor to minimise the window
#              (xdg_toplevel.set_minimized, seen in the protocol log); the headless compositor
#              has no seat, so nothing can restore a window it has minimised: the test checks the
#              request and then either the empty output (minimised) or the window, checked as
#              in the normal case when the compositor shows it all the same
#
# The drawing surface the program was built with: subsurface (the default: the scene graph must
# show it) or image (the program draws into the window's own surface, and there is no sub-surface
# to look for).
#
#   weston_window_test.sh <orbit> <picture_check> <qt_platform_plugin> <scale>
#                         [normal|maximized|iconic] [subsurface|image] [folder-to-keep-pictures]
#
# Exits 77 (skipped) when weston, weston-screenshooter, weston-debug, ImageMagick's convert or Qt's
# Wayland platform plugin is missing.
set -euo pipefail
orbit=$1 check=$2 plugin=$3 scale=$4 mode=${5:-normal} drawing=${6:-subsurface} keep=${7:-}
case $mode in normal | maximized | iconic) ;; *) echo "unknown show request $mode" >&2; exit 2 ;; esac
case $drawing in subsurface | image) ;; *) echo "unknown drawing surface $drawing" >&2; exit 2 ;; esac
test_name="$mode, output scale $scale"
wallpaper='#0000ff'  # pure blue: no pixel of the window has it

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
weston_pid="" orbit_pid=""
cleanup_vars="orbit_pid weston_pid"
show_logs() {
  if [ -n "$keep" ] && [ -f "$work/shot.png" ]; then
    mkdir -p "$keep"
    cp "$work/shot.png" "$keep/weston-$mode-scale$scale.png"
    echo "the picture checked is in $keep/weston-$mode-scale$scale.png"
  fi
}
source "$here/../../support/window_test_lib.sh"
source "$here/weston_test_lib.sh"
require_tools weston weston-screenshooter weston-debug convert
if ! "$plugin" wayland; then
  echo "SKIPPED: Qt has no Wayland platform plugin (scripts/setup.sh installs qt6-wayland)"
  exit 77
fi

unset DISPLAY
start_weston --backend=headless-backend.so

# The window's outer size in logical pixels: its own, or the whole output when maximised.
size=700x559
[ "$mode" = maximized ] && size=1024x640
# Checks the picture taken; the verdict is the checker's exit code.
check_shot() { check_window "$work/shot.png" "$scale" "$wallpaper" --size "$size" >"$work/check.log"; }
# The window shows once a picture passes: the shell fades the output in, and the window's first
# frames come before the drawing area's.
shows_window() { shot && check_shot; }

show_option=() debug_log=()
case $mode in
  maximized) show_option=(-maximized) ;;
  # The protocol log shows what the program asks of the compositor.
  iconic) show_option=(-iconic) debug_log=(WAYLAND_DEBUG=client) ;;
esac
start_orbit_on_weston "${debug_log[@]}" -- "${show_option[@]}"

if [ "$mode" = iconic ]; then
  asked() { grep -q 'xdg_toplevel@[0-9]*\.set_minimized()' "$work/orbit.log"; }
  wait_until asked || fail "the program did not ask the compositor to minimise its window"
  echo "ok: the program asked the compositor to minimise its window (xdg_toplevel.set_minimized)"
  # The window's own surface, and whether the program has given it a picture yet.
  toplevel_surface() {
    sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
      "$work/orbit.log" | head -n1
  }
  drawn() {
    local surface
    surface=$(toplevel_surface)
    [ -n "$surface" ] && grep -q "$surface\.attach(wl_buffer@" "$work/orbit.log"
  }
  # Minimised: the window has its picture, yet the compositor lists no view of it and the output
  # shows none. Shown: the picture passes every check.
  minimised() {
    drawn || return 1
    scene_graph || return 1
    if grep -qF "$toplevel_view" "$work/scene.txt"; then return 1; fi
    shot || return 1
    local verdict=0
    check_shot || verdict=$?
    [ "$verdict" -eq 4 ]
  }
  settled_state() { minimised || shows_window; }
  wait_until settled_state || { cat "$work/check.log"; fail "neither minimised nor a right window"; }
  if minimised; then
    kill -0 "$orbit_pid" 2>/dev/null || fail "the program ended by itself"
    echo "ok: the compositor minimised the window: the output shows none, and the program runs"
    echo "(a compositor without a seat cannot restore it, so the test ends here)"
    exit 0
  fi
  echo "ok: the compositor shows the window all the same (weston's shell does not minimise a" \
    "window before its first frame)"
else
  wait_until shows_window ||
    { cat "$work/check.log"; fail "no right picture of the window on the output"; }
  echo "ok: the window is on the output at $size"
fi

# The drawing sub-surface lies over the whole client area at every size: its own, or enlarged
# by the compositor.
if [ "$drawing" = subsurface ]; then
  subsurface_over_client_area >"$work/placed.log" ||
    { cat "$work/scene.txt"; fail "$(cat "$work/placed.log")"; }
  echo "ok: $(cat "$work/placed.log")"
else
  echo "(the program was built without the drawing sub-surface: no place to check)"
fi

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
  check_shot || { cat "$work/check.log"; fail "picture $pictures"; }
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
  cp "$work/shot.png" "$keep/weston-$mode-scale$scale.png"
fi
