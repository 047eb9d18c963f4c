#!/usr/bin/env bash
# Runs every benchmark and prints their tables, one kind of row after another, each kind a script
# of scripts/bench/ (lib.sh holds what they share):
#   calls.sh          the cost of one tick and one paint on the simulation backend and on the Qt
#                     backend's screen image (Google Benchmark);
#   program.sh        the whole program on Qt's offscreen platform and under Xvfb (1024x768x24,
#                     no window manager) at speeds 1, 45 and 90, under Xvfb at scale factor 2
#                     (QT_SCALE_FACTOR=2), and under headless weston (pixman renderer, on Qt's
#                     Wayland platform) at output scales 1 and 2, at speeds 45 and 90, beside the
#                     floor under Xvfb (bench/XcbProbe.cpp: only the drawing, through xcb on Qt's
#                     timer; and bench/XcbBareProbe.cpp: the same drawing with no toolkit at all):
#                     the tick rate, the CPU and the memory of each run;
#   startup.sh        the same runs' start-up, from exec to the first red dot;
#   first_dot.sh      the start-up seen from outside: exec to the first red dot on the screen,
#                     of the real executable and of the plainest Qt program drawing the same
#                     dots (bench/PlainQtReference.cpp), under Xvfb and on weston's X11 backend;
#   paste_x11.sh      large pastes into the field under Xvfb, and paste_wayland.sh on Wayland,
#                     both in the steps that paste_steps.sh takes (bench/PasteSteps.h);
#   box_x11.sh        the program's CPU under Xvfb, idle and with the error box of a pasted text
#                     open (3 to 10 million characters);
#   windows.sh        the Windows program under Wine: rate, CPU, pastes and the start-up seen
#                     from outside beside the plain Win32 program.
# Nothing here asserts anything about speed; a run fails only when a program fails to run.
# Usage: scripts/bench.sh [seconds-per-run] [runs] (default 10 s, 3 runs of each configuration;
# the row shows the run of median CPU and the CPU range of all runs, since the CPU of a process
# that runs this little varies by a few tenths of a percent from one run to the next).
# The large pastes go into the stopped radius field of the real executable under Xvfb (1, 10 and
# 50 MB of mixed text; ORBIT_BENCH_PASTE_MB lists other sizes): the clipboard's transfer, the time
# to the error box, the longest time the window left a _NET_WM_PING unanswered at each step
# (and, beside it, the sampled measure of the Wayland rows), and the memory. Then the same pastes
# on Wayland: weston on its X11 backend (a seat fed by an Xvfb), the program on Qt's Wayland
# platform, the clipboard offered by bench/WaylandPasteProbe.cpp, which measures the freezes by
# sampling the program's main thread. ORBIT_BENCH_ONLY=paste runs only the paste rows,
# ORBIT_BENCH_ONLY=start only the start-up seen from outside, ORBIT_BENCH_ONLY=box only the
# box's; ORBIT_BENCH_PASTE_ON picks "x11", "wayland" or both (the default).
# ORBIT_BENCH_BUILD picks the build directory (default: build-bench in the source tree).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-10}"
runs="${2:-3}"
warmup=1.5
bash "$here/setup.sh"

build="${ORBIT_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" --preset bench -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" \
  --target bench_sim bench_qt_canvas orbit_bench orbit_launch orbit_exe orbit_paste_probe \
  orbit_wayland_paste_probe orbit_xcb_probe orbit_xcb_bare_probe orbit_first_dot_probe \
  plain_qt_reference >/dev/null
# Freshly written binaries count as private dirty memory until the kernel writes them back.
sync
bin="$build/bin"
out="$(mktemp -d)"
xvfb_pid="" weston_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET || true

only="${ORBIT_BENCH_ONLY:-}"
full=1
case "$only" in paste | start | box) full=0 ;; esac
source "$here/bench/lib.sh"
source "$here/bench/paste_steps.sh"
if [ "$full" = 1 ]; then
  source "$here/bench/calls.sh"
  source "$here/bench/program.sh"
  source "$here/bench/startup.sh"
fi
if [ "$full" = 1 ] || [ "$only" = start ]; then
  source "$here/bench/first_dot.sh"
fi
paste_on="${ORBIT_BENCH_PASTE_ON:-x11 wayland}"
[ "$only" = start ] || [ "$only" = box ] && paste_on=none
source "$here/bench/paste_x11.sh"
source "$here/bench/box_x11.sh"
source "$here/bench/paste_wayland.sh"

# The Windows program under Wine on Xvfb, where the toolchain and Wine are installed (with
# ORBIT_BENCH_ONLY=paste, only its paste rows; ORBIT_BENCH_SKIP_WINE=1 leaves them out).
if [ "${ORBIT_BENCH_SKIP_WINE:-0}" = 1 ]; then
  :
elif command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wineserver >/dev/null; then
  echo
  bash "$here/bench/windows.sh" "$seconds" "$runs"
else
  echo "bench: no mingw-w64 or Wine, so no Windows rows (scripts/setup.sh installs them)" >&2
fi
