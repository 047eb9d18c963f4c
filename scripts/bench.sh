#!/usr/bin/env bash
# Runs every benchmark and prints one table: the cost of one tick and one paint on the simulation
# backend and on the Qt backend's screen image (Google Benchmark), then the whole program on Qt's
# offscreen platform and under Xvfb (1024x768x24, no window manager) at speeds 1, 45 and 90, under
# Xvfb at scale factor 2 (QT_SCALE_FACTOR=2), and under headless weston (pixman renderer, on
# Qt's Wayland platform) at output scales 1 and 2, at speeds 45 and 90; beside them the floor
# under Xvfb (bench/XcbProbe.cpp: only the drawing, through xcb on Qt's timer; and
# bench/XcbBareProbe.cpp: the same drawing with no toolkit at all).
# Then the start-up seen from outside: the time from exec to the first red dot on the screen, of
# the real executable and of the plainest Qt program drawing the same dots, under Xvfb and on
# weston's X11 backend (bench/FirstDotProbe.cpp watches the X screen's pixels).
# Nothing here asserts anything about speed; a run fails only when a program fails to run.
# Usage: scripts/bench.sh [seconds-per-run] [runs] (default 10 s, 3 runs of each configuration;
# the row shows the run of median CPU and the CPU range of all runs, since the CPU of a process
# that runs this little varies by a few tenths of a percent from one run to the next).
# Then large pastes into the stopped radius field of the real executable under Xvfb (1, 10 and
# 50 MB of mixed text; ORBIT_BENCH_PASTE_MB lists other sizes): the clipboard's transfer, the time
# to the error box, the longest time the window left a _NET_WM_PING unanswered at each step
# (and, beside it, the sampled measure of the Wayland rows), and the memory. Then the same pastes
# on Wayland: weston on its X11 backend (a seat fed by an Xvfb), the program on Qt's Wayland
# platform, the clipboard offered by bench/WaylandPasteProbe.cpp, which measures the freezes by
# sampling the program's main thread. ORBIT_BENCH_ONLY=paste runs only the paste rows (=start only
# the start-up rows);
# ORBIT_BENCH_PASTE_ON picks "x11", "wayland" or both (the default).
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
[ "$only" = paste ] || [ "$only" = start ] && full=0
if [ "$full" = 1 ]; then
echo "bench: per-call costs" >&2
"$bin/bench_sim" --benchmark_format=csv --benchmark_min_time=0.5 >"$out/sim.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$bin/bench_qt_canvas" --benchmark_format=csv \
  --benchmark_min_time=0.5 >"$out/qt.csv" 2>/dev/null

fi
# The value of key=value in a line of figures.
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

rows=()
# Of several lines of figures, the one of median value of a field, with " cpu_range=min-max"
# appended.
median_run() {
  local key="$1"
  shift
  local sorted
  sorted="$(for l in "$@"; do echo "$(field "$key" "$l") $l"; done | sort -g)"
  local n=$#
  local chosen low high
  chosen="$(sed -n "$(((n + 1) / 2))p" <<<"$sorted" | cut -d' ' -f2-)"
  low="$(head -1 <<<"$sorted" | cut -d' ' -f1)"
  high="$(tail -1 <<<"$sorted" | cut -d' ' -f1)"
  echo "$chosen cpu_range=$low-$high"
}
# Runs of the program with its red dots timestamped, measured from inside and from outside.
measure() {
  local label="$1" speed="$2" watch="$3"
  shift 3
  local lines=() line errors
  errors="$(mktemp)"
  for _ in $(seq "$runs"); do
    line="$(env "$@" "$bin/orbit_launch" --seconds "$seconds" --warmup "$warmup" \
      ${watch:+--watch "$watch"} -- "$bin/orbit_bench" --speed "$speed" --seconds "$seconds" \
      --warmup "$warmup" 2>"$errors" | grep -E '^(platform=|ext_)' | tr '\n' ' ' || true)"
    if [ -z "$(field achieved "$line")" ]; then
      echo "bench: the run $label at speed $speed gave no figures; its errors:" >&2
      tail -n 20 "$errors" >&2
      exit 1
    fi
    lines+=("$line")
  done
  rm -f "$errors"
  rows+=("$label|$speed|$(median_run cpu_percent "${lines[@]}")")
}
# Runs of a program measured from outside only: label, speed, the display server to watch, the
# environment (VAR=value ...), then -- and the program with its arguments.
measure_outside() {
  local label="$1" speed="$2" watch="$3"
  shift 3
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  local lines=() line
  for _ in $(seq "$runs"); do
    line="$(env "${environment[@]}" "$bin/orbit_launch" --seconds "$seconds" --warmup "$warmup" \
      ${watch:+--watch "$watch"} -- "$@" 2>/dev/null | grep -E '^ext_' || true)"
    lines+=("$line")
  done
  rows+=("$label|$speed|real $(median_run ext_cpu_percent "${lines[@]}")")
}
# Runs of the real executable, untouched, at its default speed.
measure_real() {
  local label="$1" watch="$2"
  shift 2
  measure_outside "$label" 45 "$watch" "$@" -- "$bin/orbit"
}

if [ "$full" = 1 ]; then
echo "bench: offscreen platform" >&2
env QT_QPA_PLATFORM=offscreen "$bin/orbit_launch" --seconds 3 --warmup 1 -- \
  "$bin/orbit_bench" --seconds 3 --warmup 1 >/dev/null 2>&1 || true  # warms the caches
for speed in 1 45 90; do measure offscreen "$speed" "" QT_QPA_PLATFORM=offscreen; done
measure_real "offscreen orbit" "" QT_QPA_PLATFORM=offscreen

fi
# Starts Xvfb with a screen of the given size on a free display (Xvfb picks it and writes its
# number to the descriptor given), sets xvfb_pid and display.
start_xvfb() {
  rm -f "$out/display"
  # -noreset: a server that resets when its last client leaves refuses clients meanwhile.
  Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  display="$(tr -d '[:space:]' <"$out/display")"
  [ -n "$display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }
}
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

if [ "$full" = 1 ]; then
echo "bench: Xvfb" >&2
start_xvfb 1024x768x24
x=(DISPLAY=":$display" QT_QPA_PLATFORM=xcb)
env "${x[@]}" "$bin/orbit_launch" --seconds 3 --warmup 1 -- \
  "$bin/orbit_bench" --seconds 3 --warmup 1 >/dev/null 2>&1 || true
for speed in 1 45 90; do measure xvfb "$speed" "$xvfb_pid" "${x[@]}"; done
measure "xvfb no-shm" 90 "$xvfb_pid" "${x[@]}" QT_XCB_NO_MITSHM=1
measure_real "xvfb orbit" "$xvfb_pid" "${x[@]}"
# The floor: only the drawing, through xcb on Qt's timer, at the intervals of speeds 45 and 90.
measure_outside "xvfb probe" 45 "$xvfb_pid" "${x[@]}" -- "$bin/orbit_xcb_probe" --interval 22
measure_outside "xvfb probe" 90 "$xvfb_pid" "${x[@]}" -- "$bin/orbit_xcb_probe" --interval 11
# Beneath it, the same drawing with no toolkit (bench/XcbBareProbe.cpp): the wake-up and the write
# to the X server that every tick of any program needs.
measure_outside "xvfb bare probe" 45 "$xvfb_pid" "${x[@]}" -- "$bin/orbit_xcb_bare_probe" --interval 22
measure_outside "xvfb bare probe" 90 "$xvfb_pid" "${x[@]}" -- "$bin/orbit_xcb_bare_probe" --interval 11
stop_xvfb

echo "bench: Xvfb at scale factor 2" >&2
# A screen large enough for the whole window at its place, both scaled by 2.
start_xvfb 2800x1600x24
x=(DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2)
env "${x[@]}" "$bin/orbit_launch" --seconds 3 --warmup 1 -- \
  "$bin/orbit_bench" --seconds 3 --warmup 1 >/dev/null 2>&1 || true
for speed in 45 90; do measure "xvfb x2" "$speed" "$xvfb_pid" "${x[@]}"; done
stop_xvfb

# Headless weston with its pixman renderer on a private runtime folder; without --idle-time=0
# its output would stop after 300 s. The measured program runs on Qt's Wayland platform.
if command -v weston >/dev/null; then
  for scale in 1 2; do
    echo "bench: headless weston at output scale $scale" >&2
    runtime="$out/runtime$scale"
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --socket=bench \
      --idle-time=0 --scale="$scale" >"$out/weston$scale.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do [ -S "$runtime/bench" ] && break; sleep 0.1; done
    [ -S "$runtime/bench" ] || { echo "bench: weston did not start" >&2; exit 1; }
    w=(XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=bench QT_QPA_PLATFORM=wayland)
    label=weston
    [ "$scale" = 1 ] || label="weston x$scale"
    env "${w[@]}" "$bin/orbit_launch" --seconds 3 --warmup 1 -- \
      "$bin/orbit_bench" --seconds 3 --warmup 1 >/dev/null 2>&1 || true
    for speed in 45 90; do measure "$label" "$speed" "$weston_pid" "${w[@]}"; done
    if [ "$scale" = 1 ]; then
      measure_real "weston orbit" "$weston_pid" "${w[@]}"
      # Without the EGL client buffer integration that Qt loads for the window's frame: what
      # keeping EGL, Mesa and LLVM out would buy (Qt 6.4 then draws no frame at all).
      measure "weston no-egl" 45 "$weston_pid" "${w[@]}" QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
    fi
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=""
  done
else
  echo "bench: no weston, so no Wayland rows (scripts/setup.sh installs it)" >&2
fi

fi
if [ "$full" = 1 ] || [ "$only" = start ]; then
# --- Start-up seen from outside -----------------------------------------------------------------
# The time from exec to the first red dot on the screen (scripts/first_dot_lib.sh): the real
# executable beside the plainest Qt program that draws the same dots (bench/PlainQtReference.cpp),
# started in turn, ORBIT_BENCH_STARTS times each (default 15). Under Xvfb on a screen that holds
# the whole window at its place (1400x900x24, no window manager); on Wayland, weston on its X11
# backend in a window of such an Xvfb, whose output is the probe's picture (a blue wallpaper, no
# panel, no animations), the programs on Qt's Wayland platform without an X display.
source "$here/first_dot_lib.sh"
starts="${ORBIT_BENCH_STARTS:-15}"
probe="$bin/orbit_first_dot_probe"
echo "bench: start-up under Xvfb" >&2
start_xvfb 1400x900x24
export DISPLAY=":$display"
for _ in $(seq "$starts"); do
  first_dot_once "$probe" "$out" x11-orbit env QT_QPA_PLATFORM=xcb "$bin/orbit"
  first_dot_once "$probe" "$out" x11-plain env QT_QPA_PLATFORM=xcb "$bin/plain_qt_reference"
done
unset DISPLAY
stop_xvfb
if command -v weston >/dev/null; then
  echo "bench: start-up on weston's X11 backend" >&2
  start_xvfb 1400x900x24
  runtime="$out/runtime-start"
  mkdir -m 700 "$runtime"
  cat >"$out/weston-start.ini" <<EOF
[shell]
background-image=$out/no-such-image
background-color=0xff0000ff
panel-position=none
animation=none
startup-animation=none
close-animation=none
EOF
  DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman \
    --socket=start --idle-time=0 --width=1280 --height=800 --config="$out/weston-start.ini" \
    >"$out/weston-start.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$runtime/start" ] && break; sleep 0.1; done
  [ -S "$runtime/start" ] || { echo "bench: weston did not start" >&2; exit 1; }
  sleep 1  # its output drawn once
  export DISPLAY=":$display"
  w=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=start QT_QPA_PLATFORM=wayland)
  for _ in $(seq "$starts"); do
    first_dot_once "$probe" "$out" wl-orbit "${w[@]}" "$bin/orbit"
    first_dot_once "$probe" "$out" wl-plain "${w[@]}" "$bin/plain_qt_reference"
  done
  unset DISPLAY
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  stop_xvfb
fi

fi
if [ "$full" = 1 ]; then
# --- The table ------------------------------------------------------------------------------
cost() {  # name of a Google Benchmark row -> its CPU time per call in microseconds
  awk -F, -v n="\"$2\"" '$1 == n {
    t = $4; u = $5; gsub(/"/, "", u)
    if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000
    printf "%.2f", t }' "$1"
}
echo
echo "Per call, CPU time in microseconds       simulation   Qt image (offscreen)"
printf "  %-38s %10s   %10s\n" "one tick (clock to handler)" "$(cost "$out/sim.csv" BM_SimTick)" "-"
printf "  %-38s %10s   %10s\n" "one tick (handler, drawing only)" \
  "$(cost "$out/sim.csv" BM_SimTickHandler)" "$(cost "$out/qt.csv" BM_QtTickDraw)"
printf "  %-38s %10s   %10s\n" "one tick and the loop's showing pass" "-" \
  "$(cost "$out/qt.csv" BM_QtTickAndShow)"
printf "  %-38s %10s   %10s\n" "one paint of the dot's square" "$(cost "$out/sim.csv" BM_SimPaintDot)" \
  "$(cost "$out/qt.csv" BM_QtPaintDot)"
printf "  %-38s %10s   %10s\n" "one paint of the whole window" \
  "$(cost "$out/sim.csv" BM_SimPaintWindow)" "$(cost "$out/qt.csv" BM_QtPaintWindow)"
echo
echo "Whole program, $runs runs of $seconds s each (figures from $warmup s on), the run of median CPU"
echo "shown; CPU = user + system, % of one core"
printf "%-16s %5s %8s %9s %7s %8s %7s %7s %6s %11s %6s %8s %8s %8s\n" platform speed nominal \
  achieved "dev%" "median" "p99" "worst" "CPU%" "CPU% range" "srv%" "peakRSS" "privDrt" "1st dot"
printf "%-16s %5s %8s %9s %7s %8s %7s %7s %6s %11s %6s %8s %8s %8s\n" "" "" "steps/s" "steps/s" \
  "" "ms" "ms" "ms" "" "" "" "MB" "MB" "ms"
mb() { awk -v k="$1" 'BEGIN { if (k == "" || k < 0) print "-"; else printf "%.1f", k / 1024 }'; }
for row in "${rows[@]}"; do
  IFS='|' read -r label speed line <<<"$row"
  if [[ "$line" == real* ]]; then
    printf "%-16s %5s %8s %9s %7s %8s %7s %7s %6.2f %11s %6s %8s %8s %8s\n" "$label" "$speed" \
      "-" "-" "-" "-" "-" "-" "$(field ext_cpu_percent "$line")" "$(field cpu_range "$line")" \
      "$(field watched_cpu_percent "$line" | awk '{ printf "%.2f", $1 }')" \
      "$(mb "$(field ext_peak_rss_kb "$line")")" "$(mb "$(field ext_private_dirty_kb "$line")")" "-"
    continue
  fi
  peak="$(field peak_rss_kb "$line")"
  ext_peak="$(field ext_peak_rss_kb "$line")"
  [ -n "$ext_peak" ] && [ "$ext_peak" -gt "$peak" ] && peak="$ext_peak"
  printf "%-16s %5s %8.2f %9.2f %+7.2f %8.2f %7.2f %7.2f %6.2f %11s %6s %8s %8s %8s\n" "$label" \
    "$speed" "$(field nominal "$line")" "$(field achieved "$line")" \
    "$(field deviation_percent "$line")" "$(field median_ms "$line")" "$(field p99_ms "$line")" \
    "$(field worst_ms "$line")" "$(field cpu_percent "$line")" "$(field cpu_range "$line")" \
    "$(field watched_cpu_percent "$line" | awk '{ if ($1 != "") printf "%.2f", $1; else print "-" }')" \
    "$(mb "$peak")" "$(mb "$(field private_dirty_kb "$line")")" \
    "$([ "$speed" = 45 ] && field first_dot_ms "$line" || echo "-")"
done
echo
echo "Start-up at the default speed, ms from exec:     main()  Qt side  FormCreate  loop  1st dot"
echo "(the loop starts once the window is shown; the first tick comes one interval, 22 ms, after"
echo "FormCreate started the timer)"
for row in "${rows[@]}"; do
  IFS='|' read -r label speed line <<<"$row"
  [[ "$line" == real* || "$speed" != 45 ]] && continue
  printf "  %-44s %7s %8s %11s %5s %8s\n" "$label" "$(field main_ms "$line")" \
    "$(field backend_ms "$line")" "$(field timer_ms "$line")" "$(field loop_ms "$line")" \
    "$(field first_dot_ms "$line")"
done
echo
echo
echo "The first red dot is given at the default speed only: at the others the speed is set by"
echo "Stop, the slider and Start, which restarts the timer."
echo "srv% is the display server's CPU (Xvfb or weston) over the same span. 'x2' is scale 2:"
echo "QT_SCALE_FACTOR=2 under Xvfb, the output scale under weston. The 'orbit' rows are the real executable,"
echo "untouched, measured from outside at its default speed; the others run the same program"
echo "with its red dots timestamped (bench/ProcessBench.cpp). 'xvfb probe' is the floor: a Qt"
echo "program that only draws the same dots through xcb on Qt's timer (bench/XcbProbe.cpp), at"
echo "22 and 11 ms. 'weston no-egl' runs without Qt's EGL buffer integration, which costs the window"
echo "its frame (Qt 6.4 draws none without it)."
fi

if [ "$full" = 1 ] || [ "$only" = start ]; then
echo
echo "Start-up seen from outside, ms from exec ($starts starts of each, taken in turn; shown: the screen"
echo "first changed; 1st dot: the first pure red pixel; orbit_first_dot_probe)"
first_dot_header
first_dot_row "$out" x11-orbit "xvfb" "orbit"
first_dot_row "$out" x11-plain "xvfb" "plain Qt"
if [ -s "$out/wl-orbit.first-dot" ]; then
  first_dot_row "$out" wl-orbit "weston (x11 output)" "orbit"
  first_dot_row "$out" wl-plain "weston (x11 output)" "plain Qt"
fi
fi
[ "$only" = start ] && ORBIT_BENCH_PASTE_ON=none

# --- Large pastes ---------------------------------------------------------------------------
# The real executable under Xvfb (no window manager). Stopped by Space, the field reached with
# Tab, the text pasted with Shift+Insert from the probe, which owns the clipboard and pings the
# window every 10 ms (bench/PasteProbe.cpp). Steps: the paste and its box; closing the box; a
# digit typed at the end of the text (the box again) and closing it; Start and Stop; the whole
# text replaced by one typed digit. Memory is the program's resident set (VmRSS, VmHWM).
kb() { sed -n "s/^$2:[[:space:]]*\\([0-9]*\\).*/\\1/p" "/proc/$1/status"; }
# The error box: a shown top-level window of the program captioned with the application title
# (Qt names the program's native child windows after the application too).
box_of() { xdotool search --maxdepth 1 --all --onlyvisible --pid "$1" --name '^orbit$' 2>/dev/null | head -n1 || true; }
wait_box() {
  local pid=$1 i
  for i in $(seq 1200); do
    box="$(DISPLAY=":$display" box_of "$pid")"
    [ -n "$box" ] && return 0
    sleep 0.05
  done
  echo "bench: no error box after the paste; the program said:" >&2
  cat "$out/orbit.log" >&2
  return 1
}
wait_box_gone() {
  local pid=$1 i
  for i in $(seq 1200); do
    [ -z "$(DISPLAY=":$display" box_of "$pid")" ] && return 0
    sleep 0.05
  done
  echo "bench: the error box stayed open" >&2
  return 1
}
# A line to the probe and the sampler.
tell() {
  echo "$1" >&5
  echo "$1" >&6
}
paste_rows=()
paste_row() {
  local mb=$1 pid probe_in window idle peak kept back line steps sampler sampled
  # "9é€😀 x", 12 bytes of UTF-8, up to the size.
  local unit='9é€😀 x'
  { yes "$unit" | tr -d '\n' | head -c "$((mb * 1000000 / 12 * 12))" >"$out/paste.txt"; } || true
  start_xvfb 1024x768x24
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/orbit" >"$out/orbit.log" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(DISPLAY=":$display" xdotool search --all --pid "$pid" --name '^Form1$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "bench: no window for the paste" >&2; exit 1; }
  export DISPLAY=":$display"
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
  mkfifo "$out/probe.in"
  "$bin/orbit_paste_probe" "$window" "$out/paste.txt" <"$out/probe.in" >"$out/probe.out" &
  probe=$!
  exec 5>"$out/probe.in"
  # Beside the pings, the main thread sampled as in the Wayland rows (the sampler ignores all but
  # the steps), to compare the two measures.
  mkfifo "$out/sampler.in"
  "$bin/orbit_wayland_paste_probe" "$pid" - <"$out/sampler.in" >"$out/sampler.out" &
  sampler=$!
  exec 6>"$out/sampler.in"
  sleep 0.5
  idle="$(kb "$pid" VmRSS)"
  echo 5 >"/proc/$pid/clear_refs"
  tell "step paste"
  xdotool key --clearmodifiers shift+Insert
  wait_box "$pid"
  tell "step close"
  tell "close $box"
  wait_box_gone "$pid"
  sleep 1
  kept="$(kb "$pid" VmRSS)"
  # Without a window manager the closed box leaves the keyboard focus nowhere.
  xdotool windowfocus --sync "$window"
  tell "step type"
  xdotool key --clearmodifiers End 5
  wait_box "$pid"
  tell "step close2"
  tell "close $box"
  wait_box_gone "$pid"
  sleep 0.5
  xdotool windowfocus --sync "$window"
  tell "step start"
  xdotool key --clearmodifiers Tab space
  sleep 1
  tell "step stop"
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
  tell "step short"
  xdotool key --clearmodifiers 5
  sleep 2
  back="$(kb "$pid" VmRSS)"
  peak="$(kb "$pid" VmHWM)"
  tell quit
  exec 5>&- 6>&-
  wait "$probe" || true
  wait "$sampler" || true
  rm -f "$out/probe.in" "$out/sampler.in"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  unset DISPLAY
  stop_xvfb
  steps="$(tr '\n' ';' <"$out/probe.out")"
  sampled="$(tr '\n' ';' <"$out/sampler.out")"
  paste_rows+=("$mb|$idle|$peak|$kept|$back|$steps|$sampled")
}
# The figure of one step from the probe's lines.
step_field() { tr ';' '\n' <<<"$3" | sed -n "s/^step=$1 .*\\b$2=\\([^ ]*\\).*/\\1/p"; }
# Kilobytes as megabytes, with their sign.
mbs() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
paste_on="${ORBIT_BENCH_PASTE_ON:-x11 wayland}"
if [[ " $paste_on " != *" x11 "* ]]; then
  :
elif command -v xdotool >/dev/null && [ -x "$bin/orbit_wayland_paste_probe" ]; then
  for mb in ${ORBIT_BENCH_PASTE_MB:-1 10 50}; do
    echo "bench: a paste of $mb MB" >&2
    paste_row "$mb"
  done
  echo
  echo "Large pastes into the stopped field (mixed text), real executable under Xvfb; ms from the"
  echo "key press, longest = longest _NET_WM_PING left unanswered in that step"
  printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" paste clipboard box \
    "longest" "after" close type close2 start short idle "peak+" "kept+" "back+"
  printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" MB ms ms ms "clip ms" \
    ms ms ms ms ms MB MB MB MB
  for row in "${paste_rows[@]}"; do
    IFS='|' read -r mb idle peak kept back steps sampled <<<"$row"
    printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" "$mb" \
      "$(step_field paste clipboard_ms "$steps")" "$(step_field paste box_ms "$steps")" \
      "$(step_field paste longest_ms "$steps")" "$(step_field paste after_clipboard_ms "$steps")" \
      "$(step_field close longest_ms "$steps")" "$(step_field type longest_ms "$steps")" \
      "$(step_field close2 longest_ms "$steps")" "$(step_field start longest_ms "$steps")" \
      "$(step_field short longest_ms "$steps")" "$(mbs "$idle")" "$(mbs "$((peak - idle))")" \
      "$(mbs "$((kept - idle))")" "$(mbs "$((back - idle))")"
    echo "       (sampled: paste $(step_field paste longest_ms "$sampled"), close" \
      "$(step_field close longest_ms "$sampled"), type $(step_field type longest_ms "$sampled")," \
      "close2 $(step_field close2 longest_ms "$sampled"), start" \
      "$(step_field start longest_ms "$sampled"), short $(step_field short longest_ms "$sampled"))"
  done
  echo "clipboard: the X selection's transfer from the probe's request to its last piece; after"
  echo "clip: the longest unanswered ping from the end of that transfer on; close, type, close2,"
  echo "start, short: the longest in closing the box, typing a digit at the end (the box again),"
  echo "closing that box, Start, and replacing the text by one digit; peak+, kept+ and back+: the"
  echo "peak, the memory with the text in the field and after the short text, over idle. sampled:"
  echo "the longest stretch of each step in which the main thread did not wait for events, as the"
  echo "Wayland rows measure it (bench/WaylandPasteProbe.cpp), on the same run."
else
  echo "bench: no xdotool or no sampler (libwayland-dev), so no paste rows (scripts/setup.sh installs them)" >&2
fi

# --- Large pastes on Wayland ----------------------------------------------------------------
# Headless weston has no seat, so no clipboard and no keyboard: here weston runs on its X11
# backend, in a window on an Xvfb (no window manager), whose seat takes the X server's keyboard;
# xdotool's keys, sent to weston's window, reach the program as Wayland key events. The program
# runs on Qt's Wayland platform with no X display in its environment. The probe
# (bench/WaylandPasteProbe.cpp) offers the text as the seat's selection and samples the main
# thread every 2 ms; the error box is a second top-level window of the program in weston's scene
# graph (weston-debug, polled every 10 ms), closed with Escape as the keyboard does. The steps and
# the memory are those of the X rows.
wl_paste_rows=()
# The program's top-level windows in weston's scene graph.
toplevels() {
  WAYLAND_DISPLAY=paste weston-debug scene-graph 2>/dev/null |
    grep -c "role xdg_toplevel, PID $1," || true
}
# Waits until the program has the given number of top-level windows; sets waited_ms, the time
# from the given start ($EPOCHREALTIME) until a look found them (so up to one look, some 12 ms,
# late).
wait_toplevels() {
  local pid=$1 count=$2 since=$3 i
  for i in $(seq 3000); do
    if [ "$(toplevels "$pid")" -eq "$count" ]; then
      waited_ms="$(awk -v a="$since" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }')"
      return 0
    fi
    sleep 0.01
  done
  echo "bench: the program did not reach $count top-level windows; it said:" >&2
  cat "$out/orbit.log" >&2
  return 1
}
wl_paste_row() {
  local mb=$1 pid probe idle peak kept back steps runtime compositor t0 box box2 gone gone2
  local unit='9é€😀 x'
  { yes "$unit" | tr -d '\n' | head -c "$((mb * 1000000 / 12 * 12))" >"$out/paste.txt"; } || true
  start_xvfb 1024x768x24
  runtime="$out/runtime-paste"
  rm -rf "$runtime"
  mkdir -m 700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
  # The shell fades a closed window out for about a second and gives the keyboard back to the
  # form only then; without the fade it does so at once.
  printf '[shell]\nclose-animation=none\n' >"$out/weston-paste.ini"
  # --debug: weston-debug's scene graph.
  DISPLAY=":$display" weston --backend=x11-backend.so --use-pixman --socket=paste --idle-time=0 \
    --debug --config="$out/weston-paste.ini" >"$out/weston-paste.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$runtime/paste" ] && break; sleep 0.1; done
  [ -S "$runtime/paste" ] || { echo "bench: weston did not start" >&2; exit 1; }
  compositor=""
  for _ in $(seq 100); do
    compositor="$(DISPLAY=":$display" xdotool search --classname '^weston' 2>/dev/null | head -n1 || true)"
    [ -n "$compositor" ] && break
    sleep 0.1
  done
  [ -n "$compositor" ] || { echo "bench: no window of weston's on the X server" >&2; exit 1; }
  WAYLAND_DISPLAY=paste QT_QPA_PLATFORM=wayland "$bin/orbit" >"$out/orbit.log" 2>&1 &
  pid=$!
  wait_toplevels "$pid" 1 "$EPOCHREALTIME" || exit 1
  export DISPLAY=":$display"
  sleep 1
  xdotool windowfocus --sync "$compositor"
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
  mkfifo "$out/probe.in"
  WAYLAND_DISPLAY=paste "$bin/orbit_wayland_paste_probe" "$pid" "$out/paste.txt" \
    <"$out/probe.in" >"$out/probe.out" &
  probe=$!
  exec 5>"$out/probe.in"
  sleep 1  # weston's own copy of the new selection is made meanwhile
  idle="$(kb "$pid" VmRSS)"
  echo 5 >"/proc/$pid/clear_refs"
  echo "step paste" >&5
  t0=$EPOCHREALTIME
  xdotool key --clearmodifiers shift+Insert
  wait_toplevels "$pid" 2 "$t0" || exit 1
  box=$waited_ms
  echo "step close" >&5
  t0=$EPOCHREALTIME
  xdotool key --clearmodifiers Escape
  wait_toplevels "$pid" 1 "$t0" || exit 1
  gone=$waited_ms
  sleep 1
  kept="$(kb "$pid" VmRSS)"
  echo "step type" >&5
  t0=$EPOCHREALTIME
  xdotool key --clearmodifiers End 5
  wait_toplevels "$pid" 2 "$t0" || exit 1
  box2=$waited_ms
  echo "step close2" >&5
  t0=$EPOCHREALTIME
  xdotool key --clearmodifiers Escape
  wait_toplevels "$pid" 1 "$t0" || exit 1
  gone2=$waited_ms
  sleep 0.5
  echo "step start" >&5
  xdotool key --clearmodifiers Tab space
  sleep 1
  echo "step stop" >&5
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
  echo "step short" >&5
  xdotool key --clearmodifiers 5
  sleep 2
  back="$(kb "$pid" VmRSS)"
  peak="$(kb "$pid" VmHWM)"
  echo quit >&5
  exec 5>&-
  wait "$probe" || true
  rm -f "$out/probe.in"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  unset DISPLAY XDG_RUNTIME_DIR
  stop_xvfb
  steps="$(tr '\n' ';' <"$out/probe.out")"
  # A paste that did not read the probe's selection measured nothing.
  if [ "$(step_field paste clipboard_ms "$steps")" = -1 ]; then
    echo "bench: the program did not ask the probe for the text on the paste" >&2
    exit 1
  fi
  wl_paste_rows+=("$mb|$idle|$peak|$kept|$back|$box|$gone|$box2|$gone2|$steps")
}
if [[ " $paste_on " != *" wayland "* ]]; then
  :
elif command -v xdotool >/dev/null && command -v weston-debug >/dev/null &&
  [ -x "$bin/orbit_wayland_paste_probe" ]; then
  for mb in ${ORBIT_BENCH_PASTE_MB:-1 10 50}; do
    echo "bench: a paste of $mb MB on Wayland" >&2
    wl_paste_row "$mb"
  done
  echo
  echo "Large pastes into the stopped field (mixed text), real executable on Qt's Wayland platform"
  echo "under weston (X11 backend on Xvfb); ms from the key press, longest = longest stretch in"
  echo "which the main thread did not wait for events, by the step in which it began"
  printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" paste clipboard box \
    "longest" "after" "cpu" close type close2 start short idle "peak+" "kept+" "back+"
  printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" MB ms ms ms "clip ms" \
    ms ms ms ms ms ms MB MB MB MB
  for row in "${wl_paste_rows[@]}"; do
    IFS='|' read -r mb idle peak kept back box gone box2 gone2 steps <<<"$row"
    printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" "$mb" \
      "$(step_field paste clipboard_ms "$steps")" "$box" \
      "$(step_field paste longest_ms "$steps")" "$(step_field paste after_clipboard_ms "$steps")" \
      "$(step_field paste busy_cpu_ms "$steps")" \
      "$(step_field close longest_ms "$steps")" "$(step_field type longest_ms "$steps")" \
      "$(step_field close2 longest_ms "$steps")" "$(step_field start longest_ms "$steps")" \
      "$(step_field short longest_ms "$steps")" "$(mbs "$idle")" "$(mbs "$((peak - idle))")" \
      "$(mbs "$((kept - idle))")" "$(mbs "$((back - idle))")"
    echo "       (the box after typing: $box2 ms; the boxes gone after Escape: $gone and $gone2 ms)"
  done
  echo "clipboard: from the program's request for the text to the end of the probe's writing it"
  echo "down the pipe; box: until weston's scene graph showed the box (polled, up to ~12 ms late);"
  echo "longest: the longest stretch, begun in the paste step, between two 2 ms samples that found"
  echo "the main thread asleep in poll, ppoll, select or epoll_wait (its event loop; Qt waits for"
  echo "the clipboard's pipe in ppoll too, so the transfer is busy only while the pipe holds data);"
  echo "after clip: the same from the pipe's close on; cpu: the main thread's CPU in the paste's"
  echo "longest stretch (10 ms ticks); close ... short and memory as in the X rows; -1: no busy"
  echo "sample in that step."
else
  echo "bench: no xdotool, weston-debug or Wayland probe, so no Wayland paste rows" >&2
fi

# The Windows program under Wine on Xvfb, where the toolchain and Wine are installed (with
# ORBIT_BENCH_ONLY=paste, only its paste rows; ORBIT_BENCH_SKIP_WINE=1 leaves them out).
if [ "${ORBIT_BENCH_SKIP_WINE:-0}" = 1 ]; then
  :
elif command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wineserver >/dev/null; then
  echo
  bash "$here/bench_wine.sh" "$seconds" "$runs"
else
  echo "bench: no mingw-w64 or Wine, so no Windows rows (scripts/setup.sh installs them)" >&2
fi
