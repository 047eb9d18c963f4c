#!/usr/bin/env bash
# The Windows program under Wine on Xvfb (1024x768x24, no window manager): at speeds 1, 45 and 90
# the rate its red dots keep against the clock (bench/Win32ProcessBench.cpp timestamps them) and
# the CPU, from /proc, of its own process, of all of Wine's processes of the run's prefix (the
# program, wineserver, explorer, services, the device hosts) and of the X server, over the same
# span.
# Then large pastes into the stopped field of the real program (bench/Win32PasteProbe.cpp): the
# time to the error box, the longest wait for an answer at each step, and the memory; the
# program's CPU while the error box of a pasted text is open; a text set from another program
# (WM_SETTEXT) beside a paste of it; and what the edit control itself costs by the length of the
# text it holds whole (bench/Win32EditCost.cpp), from which the field's threshold is chosen.
# Then the start-up seen from outside: the time from exec to the first red dot on the screen of
# the real program and of the plain Win32 program (bench/PlainWin32Reference.cpp), started in
# turn on a screen that holds the whole window (scripts/bench/first_dot_lib.sh).
# Nothing here asserts anything about speed; a run fails only when the program fails to run.
# Usage: scripts/bench/windows.sh [seconds-per-run] [runs] (default 10 s, 3 runs; the row shows the
# run of median program CPU and the CPU ranges of all runs). ORBIT_WINE_BENCH_BUILD picks the
# build directory (default: build-windows-bench in the source tree), ORBIT_BENCH_BUILD the Linux
# one of the probe (default: build-bench). ORBIT_BENCH_ONLY=paste runs only the paste rows,
# ORBIT_BENCH_ONLY=start only the start-up rows (ORBIT_BENCH_STARTS starts of each, default 15),
# box, settext and editcost only those rows.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$(dirname "$here")")"
seconds="${1:-10}"
runs="${2:-3}"
source "$here/lib.sh"
source "$here/wine_lib.sh"
build_wine_bench "$root" orbit_bench_win32 plain_win32_reference orbit_exe \
  orbit_paste_probe_win32 orbit_edit_cost_win32
# The probe of the start-up rows is a Linux program: it watches the X screen.
linux_build="${ORBIT_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" --preset bench -B "$linux_build" >/dev/null
cmake --build "$linux_build" --parallel 4 --target orbit_first_dot_probe >/dev/null
probe="$linux_build/bin/orbit_first_dot_probe"
exe="$build/bin/orbit_bench_win32.exe"
reference="$build/bin/plain_win32_reference.exe"
orbit="$build/bin/orbit.exe"
paste_probe="$build/bin/orbit_paste_probe_win32.exe"
edit_cost="$build/bin/orbit_edit_cost_win32.exe"

# The X server's CPU is a column of its own.
begin_wine_bench program_pid keeper_pid

hz="$(getconf CLK_TCK)"

rows=()
run_once() {
  local speed="$1" log="$out/run.log" t0 t1 p0 p1 w0 w1 x0 x1 program pids line
  : >"$log"
  wine "$exe" --speed "$speed" --seconds "$seconds" --warmup "$warmup" >"$log" 2>&1 &
  program_pid=$!
  # The processes are found during the warm-up, the span then taken at once.
  for _ in $(seq 600); do [ -s "$log" ] || [ -n "$(pgrep -f 'orbit_bench_win32\.exe' || true)" ] && break; sleep 0.05; done
  sleep 0.5
  program="$(pgrep -f -n 'orbit_bench_win32\.exe' || true)"
  mapfile -t pids < <(wine_pids)
  for _ in $(seq 600); do grep -q span_start "$log" && break; sleep 0.01; done
  t0="$(date +%s.%N)" p0="$(cpu_ticks "$program")" w0="$(cpu_ticks "${pids[@]}")" x0="$(cpu_ticks "$xvfb_pid")"
  for _ in $(seq 6000); do grep -q span_end "$log" && break; sleep 0.01; done
  t1="$(date +%s.%N)" p1="$(cpu_ticks "$program")" w1="$(cpu_ticks "${pids[@]}")" x1="$(cpu_ticks "$xvfb_pid")"
  wait "$program_pid" || true
  program_pid=""
  line="$(tr -d '\r' <"$log" | grep '^platform=' || true)"
  if [ -z "$line" ]; then
    echo "bench: the run at speed $speed gave no figures:" >&2
    cat "$log" >&2
    exit 1
  fi
  awk -v p0="$p0" -v p1="$p1" -v w0="$w0" -v w1="$w1" -v x0="$x0" -v x1="$x1" -v t0="$t0" \
    -v t1="$t1" -v hz="$hz" -v line="$line" 'BEGIN { s = t1 - t0
      printf "%s program_cpu=%.2f wine_cpu=%.2f x_cpu=%.2f\n", line, 100 * (p1 - p0) / hz / s,
        100 * (w1 - w0) / hz / s, 100 * (x1 - x0) / hz / s }'
}

# The yardstick: a plain Win32 program on SetTimer, GetDC and Ellipse, CPU only.
reference_once() {
  local interval="$1" p0 p1 w0 w1 x0 x1 t0 t1 pids
  wine "$reference" "$interval" "$seconds" >/dev/null 2>&1 &
  program_pid=$!
  sleep "$warmup"
  mapfile -t pids < <(wine_pids)
  t0="$(date +%s.%N)" p0="$(cpu_ticks "$program_pid")" w0="$(cpu_ticks "${pids[@]}")" x0="$(cpu_ticks "$xvfb_pid")"
  sleep "$(awk -v s="$seconds" -v w="$warmup" 'BEGIN { print s - w - 1 }')"
  t1="$(date +%s.%N)" p1="$(cpu_ticks "$program_pid")" w1="$(cpu_ticks "${pids[@]}")" x1="$(cpu_ticks "$xvfb_pid")"
  wait "$program_pid" || true
  program_pid=""
  awk -v p0="$p0" -v p1="$p1" -v w0="$w0" -v w1="$w1" -v x0="$x0" -v x1="$x1" -v t0="$t0" \
    -v t1="$t1" -v hz="$hz" 'BEGIN { s = t1 - t0
      printf "program_cpu=%.2f wine_cpu=%.2f x_cpu=%.2f\n", 100 * (p1 - p0) / hz / s,
        100 * (w1 - w0) / hz / s, 100 * (x1 - x0) / hz / s }'
}

# Large pastes into the stopped field of the real program (1, 10 and 50 MB of the X rows' mixed
# text; ORBIT_BENCH_PASTE_MB lists other sizes; ORBIT_BENCH_ONLY=paste runs only these rows;
# ORBIT_BENCH_PASTE_KEYS=1 pastes with a click into the field and Shift+Insert instead of WM_PASTE),
# from bench/Win32PasteProbe.cpp: the time to the error box, the longest time the window left
# WM_NULL unanswered at each step, and the memory.
# Starts the real program and sets pid to its Unix process.
start_orbit() {
  wine "$orbit" >"$out/orbit.log" 2>&1 &
  program_pid=$!
  pid=""
  for _ in $(seq 200); do
    # The program of this run's prefix: other Wine sessions on the machine may run one too.
    pid="$(for p in $(wine_pids); do
      tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -q '[\\/]orbit\.exe' && echo "$p"
    done | tail -n1 || true)"
    [ -n "$pid" ] && grep -q '^VmRSS' "/proc/$pid/status" 2>/dev/null && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "bench: the program did not start" >&2; exit 1; }
  sleep 2
}
stop_orbit() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
paste_rows=()
paste_row() {
  local mb=$1 line
  paste_text "$mb" "$out/paste.txt"
  start_orbit
  echo 5 >"/proc/$pid/clear_refs"
  line="$(wine "$paste_probe" "$(winepath -w "$out/paste.txt")" "$pid" ${ORBIT_BENCH_PASTE_KEYS:+--keys} 2>&1 | tr -d '\r' | tr '\n' ';' || true)"
  stop_orbit
  paste_rows+=("$mb|$line")
}
kb_field() { tr ';' '\n' <<<"$2" | sed -n "/^clipboard_ms=/s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }
paste_table() {
  echo
  echo "Large pastes into the stopped field (mixed text), Windows program under Wine on Xvfb with"
  echo "openbox; ms from WM_PASTE, longest = longest WM_NULL left unanswered in that step"
  printf "%-6s %9s %7s %7s %7s %8s %7s %7s %7s %7s %7s %7s %8s %8s %8s %8s\n" paste clipboard \
    read copied box longest close type close2 start short idle "peak+" "kept+" "back+" "clip+"
  printf "%-6s %9s %7s %7s %7s %8s %7s %7s %7s %7s %7s %7s %8s %8s %8s %8s\n" MB ms ms ms ms \
    ms ms ms ms ms ms MB MB MB MB MB
  local row mb line idle
  for row in "${paste_rows[@]}"; do
    IFS='|' read -r mb line <<<"$row"
    if [ -z "$(kb_field idle_kb "$line")" ]; then
      echo "$mb: the probe failed: $line"
      continue
    fi
    idle="$(kb_field idle_kb "$line")"
    printf "%-6s %9s %7s %7s %7s %8s %7s %7s %7s %7s %7s %7s %8s %8s %8s %8s\n" "$mb" \
      "$(kb_field clipboard_ms "$line")" "$(kb_field read_ms "$line")" \
      "$(kb_field read_copy_ms "$line")" \
      "$(step_field paste box_ms "$line")" \
      "$(step_field paste longest_ms "$line")" "$(step_field close longest_ms "$line")" \
      "$(step_field type longest_ms "$line")" "$(step_field close2 longest_ms "$line")" \
      "$(step_field start longest_ms "$line")" "$(step_field short longest_ms "$line")" \
      "$(mbs "$idle")" "$(mbs "$(($(kb_field peak_kb "$line") - idle))")" \
      "$(mbs "$(($(kb_field kept_kb "$line") - idle))")" \
      "$(mbs "$(($(kb_field back_kb "$line") - idle))")" \
      "$(mbs "$(($(kb_field cleared_kb "$line") - idle))")"
  done
  echo "clipboard: SetClipboardData taking the text in the probe; read: another process reading it"
  echo "and converting it to UTF-8 as a paste does, from the system's memory (the program's own"
  echo "reading is within box and longest); copied: the same with the text copied out first, as the"
  echo "program read it before; close, type, close2, start, short: the longest in closing the box,"
  echo "typing a digit at the end (the box again), closing that box, Start, and replacing the text"
  echo "by one digit; peak+, kept+ and back+: the peak, the memory with the text in the field and"
  echo "after the short text, over idle (the program's Unix process: VmHWM, VmRSS); clip+: after a"
  echo "short paste over it as well (the program's copy of what it last read from the clipboard is"
  echo "the system's, and goes when it reads the clipboard again)."
}
# The CPU of the stopped program with the error box open (ORBIT_BENCH_BOX_CHARS lists the
# lengths of the pasted text, "x" repeated, no integer; ORBIT_BENCH_ONLY=box runs only these
# rows), from the same probe with --box-cpu: over three seconds idle before the paste and with
# the box open.
box_rows=()
box_row() {
  local chars=$1 line
  { yes x | tr -d '\n' | head -c "$chars" >"$out/paste.txt"; } || true
  start_orbit
  line="$(wine "$paste_probe" "$(winepath -w "$out/paste.txt")" "$pid" --box-cpu 2>&1 | tr -d '\r' | tr '\n' ' ' || true)"
  stop_orbit
  box_rows+=("$chars|$line")
}
box_table() {
  echo
  echo "CPU of the stopped program with the error box open, Windows program under Wine on Xvfb"
  echo "with openbox; % of one core over 3 s (the program's Unix process), a pasted text of that"
  echo "many characters that is no integer"
  printf "%-10s %8s %8s\n" chars "idle%" "box%"
  local row chars line
  for row in "${box_rows[@]}"; do
    IFS='|' read -r chars line <<<"$row"
    if [ -z "$(field box_cpu "$line")" ]; then
      echo "$chars: the probe failed: $line"
      continue
    fi
    printf "%-10s %8s %8s\n" "$chars" "$(field idle_cpu "$line")" "$(field box_cpu "$line")"
  done
}
# A text of that many characters ("x" repeated, no integer) pasted, then set as another program
# sets it (WM_SETTEXT, sent from the probe; ORBIT_BENCH_SETTEXT_CHARS lists the lengths,
# ORBIT_BENCH_ONLY=settext runs only these rows): the time to each box, and how long the
# WM_SETTEXT took to be answered. Wine carries no text of more than about a million characters
# between processes, so the same steps follow with the program in the probe's own process and
# the text sent from another thread of it (ORBIT_BENCH_SETTEXT_HERE_CHARS).
settext_rows=()
settext_row() {
  local chars=$1 from=$2 line
  { yes x | tr -d '\n' | head -c "$chars" >"$out/paste.txt"; } || true
  if [ "$from" = process ]; then
    start_orbit
    line="$(wine "$paste_probe" "$(winepath -w "$out/paste.txt")" "$pid" --set-text 2>&1 | tr -d '\r' | tr '\n' ';' || true)"
    stop_orbit
  else
    line="$(wine "$paste_probe" "$(winepath -w "$out/paste.txt")" --set-text-here 2>&1 | tr -d '\r' | tr '\n' ';' || true)"
  fi
  settext_rows+=("$chars|$from|$line")
}
settext_table() {
  echo
  echo "A text set from outside (WM_SETTEXT, sent from another process or another thread), beside"
  echo "a paste of it, into the stopped field of the Windows program under Wine on Xvfb with"
  echo "openbox; ms, a text of that many characters that is no integer"
  printf "%-10s %-8s %9s %10s %9s\n" chars from "paste box" "set answer" "set box"
  local row chars from line answered
  for row in "${settext_rows[@]}"; do
    IFS='|' read -r chars from line <<<"$row"
    answered="$(tr ';' '\n' <<<"$line" | sed -n 's/^set_answered_ms=//p')"
    if [ -z "$answered" ]; then
      echo "$chars from another $from: the probe failed: $line"
      continue
    fi
    printf "%-10s %-8s %9s %10s %9s\n" "$chars" "$from" "$(step_field paste box_ms "$line")" \
      "$answered" "$(step_field set box_ms "$line")"
  done
}
# What the edit control itself costs by the length of the text it holds whole, for texts of
# several kinds (bench/Win32EditCost.cpp; ORBIT_BENCH_EDIT_CHARS lists the lengths,
# ORBIT_BENCH_ONLY=editcost runs only these rows).
edit_cost_lines=()
edit_cost_table() {
  echo
  echo "What the Windows edit control costs by the length of the text it holds whole, under Wine"
  echo "on Xvfb with openbox; ms, the median of five (box and close hold the system's own box)"
  printf "%-8s %8s %8s %8s %8s %8s %8s %8s\n" text chars paste set type box close repaint
  local line
  for line in "${edit_cost_lines[@]}"; do
    printf "%-8s %8s %8s %8s %8s %8s %8s %8s\n" "$(field text "$line")" "$(field chars "$line")" \
      "$(field paste_ms "$line")" "$(field set_ms "$line")" "$(field type_ms "$line")" \
      "$(field box_ms "$line")" "$(field close_ms "$line")" "$(field repaint_ms "$line")"
  done
}
# The start-up rows, on a session of their own: Xvfb at 1400x900x24 (no window manager), which
# holds the whole window at its place (616,141, 700 x 559: the red dot starts near its right
# edge), and Wine's desktop kept running by a program that waits, as in a user's session (the
# desktop starts with a session's first window and ends after its last program).
source "$here/first_dot_lib.sh"
start_rows() {
  local wine64 starts="${ORBIT_BENCH_STARTS:-15}"
  wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  start_wine_on_xvfb "$prefix" "$out" 1400x900x24
  mkfifo "$out/keeper"
  "$wine64" cmd <"$out/keeper" >/dev/null 2>&1 &
  keeper_pid=$!
  exec 7>"$out/keeper"
  sleep 3
  echo "bench: Wine, start-up" >&2
  for _ in $(seq "$starts"); do
    first_dot_once "$probe" "$out" wine-orbit "$wine64" "$orbit"
    first_dot_once "$probe" "$out" wine-plain "$wine64" "$reference" 22 60
  done
  exec 7>&-
  wait "$keeper_pid" 2>/dev/null || true
  keeper_pid=""
  echo
  echo "Start-up seen from outside under Wine $(wine --version 2>/dev/null | cut -d' ' -f1 | sed 's/wine-//'), ms from exec ($starts starts of each, taken in"
  echo "turn; Xvfb 1400x900, no window manager, Wine's desktop running; shown: the first drawing;"
  echo "1st dot: the first pure red pixel drawn; orbit_first_dot_probe)"
  first_dot_header
  first_dot_row "$out" wine-orbit wine "orbit.exe"
  first_dot_row "$out" wine-plain wine "plain Win32 (SetTimer 22)"
}
if [ "${ORBIT_BENCH_ONLY:-}" = start ]; then
  start_rows
  exit 0
fi

# Under a window manager: without one, Wine waits two seconds for each window it hides (the
# closed box) to be withdrawn, whatever the program does.
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
only="${ORBIT_BENCH_ONLY:-}"
if [ -z "$only" ] || [ "$only" = paste ]; then
  for mb in ${ORBIT_BENCH_PASTE_MB:-1 10 50}; do
    echo "bench: Wine, a paste of $mb MB" >&2
    paste_row "$mb"
  done
fi
if [ -z "$only" ] || [ "$only" = box ]; then
  for chars in ${ORBIT_BENCH_BOX_CHARS:-3 5000 100000 1000000 10000000}; do
    echo "bench: Wine, the error box of $chars characters" >&2
    box_row "$chars"
  done
fi
if [ -z "$only" ] || [ "$only" = settext ]; then
  for chars in ${ORBIT_BENCH_SETTEXT_CHARS:-40000 1000000}; do
    echo "bench: Wine, a text of $chars characters set from another process" >&2
    settext_row "$chars" process
  done
  for chars in ${ORBIT_BENCH_SETTEXT_HERE_CHARS:-40000 1000000 10000000}; do
    echo "bench: Wine, a text of $chars characters set from another thread" >&2
    settext_row "$chars" thread
  done
fi
if [ -z "$only" ] || [ "$only" = editcost ]; then
  echo "bench: Wine, what the edit control costs" >&2
  # Into a file: Wine's services, started with the first program of the prefix, keep its output
  # open for as long as they run.
  wine "$edit_cost" ${ORBIT_BENCH_EDIT_CHARS:-0 1024 2048 3072 4096 6144 8192 16384 32768 65536 131072} \
    >"$out/edit_cost.txt" 2>&1 </dev/null || true
  mapfile -t edit_cost_lines < <(tr -d '\r' <"$out/edit_cost.txt" | grep '^text=')
fi
kill "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true
case "$only" in
  paste) paste_table; exit 0 ;;
  box) box_table; exit 0 ;;
  settext) settext_table; exit 0 ;;
  editcost) edit_cost_table; exit 0 ;;
esac

echo "bench: Wine on Xvfb" >&2
run_once 45 >/dev/null  # warms the prefix and the caches
for speed in 1 45 90; do
  lines=()
  for _ in $(seq "$runs"); do lines+=("$(run_once "$speed")"); done
  sorted="$(for l in "${lines[@]}"; do echo "$(field program_cpu "$l") $l"; done | sort -g)"
  chosen="$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted" | cut -d' ' -f2-)"
  prange="$(for l in "${lines[@]}"; do field program_cpu "$l"; done | sort -g | sed -n '1p;$p' | paste -sd-)"
  wrange="$(for l in "${lines[@]}"; do field wine_cpu "$l"; done | sort -g | sed -n '1p;$p' | paste -sd-)"
  rows+=("$chosen prange=$prange wrange=$wrange")
done

references=()
for interval in 22 11; do
  lines=()
  for _ in $(seq "$runs"); do lines+=("$(reference_once "$interval")"); done
  sorted="$(for l in "${lines[@]}"; do echo "$(field program_cpu "$l") $l"; done | sort -g)"
  references+=("interval=$interval $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted" | cut -d' ' -f2-)")
done

echo
echo "Windows program under Wine $(wine --version 2>/dev/null | cut -d' ' -f1 | sed 's/wine-//') on Xvfb, $runs runs of $seconds s each (figures from $warmup s on),"
echo "the run of median program CPU shown; CPU = user + system, % of one core"
printf "%-6s %8s %9s %7s %8s %7s %7s %7s %11s %7s %11s %6s\n" speed nominal achieved "dev%" median p99 \
  worst "prog%" "prog range" "wine%" "wine range" "X%"
printf "%-6s %8s %9s %7s %8s %7s %7s\n" "" "steps/s" "steps/s" "" ms ms ms
for row in "${rows[@]}"; do
  printf "%-6s %8.2f %9.2f %+7.2f %8.2f %7.2f %7.2f %7.2f %11s %7.2f %11s %6.2f\n" \
    "$(field speed "$row")" "$(field nominal "$row")" "$(field achieved "$row")" \
    "$(field deviation_percent "$row")" "$(field median_ms "$row")" "$(field p99_ms "$row")" \
    "$(field worst_ms "$row")" "$(field program_cpu "$row")" "$(field prange "$row")" \
    "$(field wine_cpu "$row")" "$(field wrange "$row")" "$(field x_cpu "$row")"
done
for row in "${references[@]}"; do
  printf "%-34s %7s %7s %7.2f %11s %7.2f %11s %6.2f\n" "plain Win32, SetTimer($(field interval "$row"))" "" "" \
    "$(field program_cpu "$row")" "" "$(field wine_cpu "$row")" "" "$(field x_cpu "$row")"
done
echo
echo "prog% is the program's own process; wine% all of Wine's processes of the prefix together"
echo "(the program included), X% the X server's (Xvfb, no process of Wine's). Goals: speed 90 at most 2.0 / 3.0, speed 45 at most 1.0 / 1.6;"
echo "the rate within 0.5 % of nominal. The plain Win32 rows are the yardstick: the plainest program"
echo "drawing the same dots with GetDC and Ellipse on each WM_TIMER (bench/PlainWin32Reference.cpp),"
echo "whose SetTimer runs at Wine's rate, not at Windows' rounded one."
paste_table
box_table
settext_table
edit_cost_table
start_rows
