# The real executable under Xvfb, stopped, a text of that many characters that is no integer
# ("x" repeated) pasted into the field as in the paste rows: the program's CPU (user + system, %
# of one core, from /proc in clock ticks) over box_seconds while it is idle before the paste and
# while the error box is open, the probe's pings stopped for both. ORBIT_BENCH_BOX_CHARS lists
# the lengths; ORBIT_BENCH_ONLY=box runs only these rows (and the Windows ones). Sourced by
# scripts/bench.sh after paste_x11.sh, whose start of the program and wait for the box it takes.
box_seconds=3
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# CPU in % of one core over box_seconds.
cpu_over() {
  local t0 t1 c0 c1
  t0="$(date +%s.%N)" c0="$(ticks_of "$1")"
  sleep "$box_seconds"
  t1="$(date +%s.%N)" c1="$(ticks_of "$1")"
  awk -v c="$((c1 - c0))" -v s="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * c / hz / s }'
}
box_rows=()
box_row() {
  local chars=$1 pid window idle open
  { yes x | tr -d '\n' | head -c "$chars" >"$out/paste.txt"; } || true
  x_start_stopped
  start_probe /dev/null "$bin/orbit_paste_probe" "$window" "$out/paste.txt"
  echo quiet >&5
  sleep 1
  idle="$(cpu_over "$pid")"
  xdotool key --clearmodifiers shift+Insert
  wait_box "$pid"
  sleep 0.5
  open="$(cpu_over "$pid")"
  echo "close $box" >&5
  wait_box_gone "$pid"
  end_probe
  end_process "$pid"
  unset DISPLAY
  stop_xvfb
  box_rows+=("$chars|$idle|$open")
}
if [ "$full" = 1 ] || [ "${ORBIT_BENCH_ONLY:-}" = box ]; then
  if command -v xdotool >/dev/null; then
    for chars in ${ORBIT_BENCH_BOX_CHARS:-3 5000 100000 1000000 10000000}; do
      echo "bench: the error box of $chars characters" >&2
      box_row "$chars"
    done
    echo
    echo "CPU of the stopped program with the error box open, real executable under Xvfb; % of one"
    echo "core over $box_seconds s, a pasted text of that many characters that is no integer"
    printf "%-10s %8s %8s\n" chars "idle%" "box%"
    for row in "${box_rows[@]}"; do
      IFS='|' read -r chars idle open <<<"$row"
      printf "%-10s %8s %8s\n" "$chars" "$idle" "$open"
    done
  else
    echo "bench: no xdotool, so no rows of the error box (scripts/setup.sh installs it)" >&2
  fi
fi
