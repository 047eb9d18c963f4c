# The whole program at speeds 1, 45 and 90 on Qt's offscreen platform and under Xvfb, at 45 and
# 90 under Xvfb at scale factor 2 and under headless weston at output scales 1 and 2, beside the
# floor under Xvfb: the tick rate it keeps against the clock, its CPU and the display server's,
# its memory and its first red dot (sourced by scripts/bench.sh; startup.sh prints the same runs'
# start-up).
rows=()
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

echo "bench: offscreen platform" >&2
env QT_QPA_PLATFORM=offscreen "$bin/orbit_launch" --seconds 3 --warmup 1 -- \
  "$bin/orbit_bench" --seconds 3 --warmup 1 >/dev/null 2>&1 || true  # warms the caches
for speed in 1 45 90; do measure offscreen "$speed" "" QT_QPA_PLATFORM=offscreen; done
measure_real "offscreen orbit" "" QT_QPA_PLATFORM=offscreen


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
echo "The first red dot is given at the default speed only: at the others the speed is set by"
echo "Stop, the slider and Start, which restarts the timer."
echo "srv% is the display server's CPU (Xvfb or weston) over the same span. 'x2' is scale 2:"
echo "QT_SCALE_FACTOR=2 under Xvfb, the output scale under weston. The 'orbit' rows are the real executable,"
echo "untouched, measured from outside at its default speed; the others run the same program"
echo "with its red dots timestamped (bench/ProcessBench.cpp). 'xvfb probe' is the floor: a Qt"
echo "program that only draws the same dots through xcb on Qt's timer (bench/XcbProbe.cpp), at"
echo "22 and 11 ms. 'weston no-egl' runs without Qt's EGL buffer integration, which costs the window"
echo "its frame (Qt 6.4 draws none without it)."
