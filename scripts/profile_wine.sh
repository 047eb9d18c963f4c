#!/usr/bin/env bash
# Where Wine's own processes spend their CPU while the Windows program ticks, per tick: the
# program (bench/Win32ProcessBench.cpp, the real program) at one speed under Wine on Xvfb
# (1024x768x24, no window manager), as scripts/bench/windows.sh runs it. Prints
#   - the CPU of each of Wine's processes of the run's prefix and of the X server over the span,
#     in % of one core and in microseconds per tick;
#   - the system calls of wineserver and of the program over the span (strace -c, a run each:
#     strace slows a process down), per tick;
#   - the requests that Wine's processes make to wineserver, by name, per tick (two more runs
#     on a server that traces every request; those runs are slower and give no CPU figures).
# Nothing is asserted. Usage: scripts/profile_wine.sh [speed] [seconds] (default 90, 10).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
speed="${1:-90}"
seconds="${2:-10}"
source "$here/bench/wine_lib.sh"
build_wine_bench "$root" orbit_bench_win32
exe="$build/bin/orbit_bench_win32.exe"

begin_wine_bench program_pid strace_pid
hz="$(getconf CLK_TCK)"

name_of() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | sed 's/ *$//;s/.*[\\/]//' | cut -c1-40; }

# Waits for the span's start line in the log, then for its end.
wait_for() { for _ in $(seq 6000); do grep -q "$1" "$2" && return 0; sleep 0.01; done; return 1; }

# One run of the program; its processes are found during the warm-up, and the span's start and
# end are then waited for. Sets pids (Wine's processes of the prefix), names and span.
pids=() span=0
declare -A names
run_span() {
  : >"$out/run.log"
  wine "$exe" --speed "$speed" --seconds "$seconds" --warmup "$warmup" >"$out/run.log" 2>&1 &
  program_pid=$!
  wait_for . "$out/run.log" || true
  sleep 0.5
  mapfile -t pids < <(wine_pids)
  for pid in "${pids[@]}"; do names[$pid]="$(name_of "$pid")"; done
  wait_for span_start "$out/run.log"
  "$@" start
  local t0 t1
  t0="$(date +%s.%N)"
  wait_for span_end "$out/run.log"
  t1="$(date +%s.%N)"
  "$@" end
  wait "$program_pid" || true
  program_pid=""
  span="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
}

# --- CPU by process --------------------------------------------------------------------------
declare -A before after
cpu_sample() {
  local pid
  for pid in "${pids[@]}" "$xvfb_pid"; do
    if [ "$1" = start ]; then before[$pid]="$(cpu_ticks "$pid")"; else after[$pid]="$(cpu_ticks "$pid")"; fi
  done
}
run_span cpu_sample
names[$xvfb_pid]="Xvfb, the X server (not Wine's)"
ticks="$(awk -v s="$span" -v v="$speed" 'BEGIN { print s * v }')"
echo "Windows program under Wine $(wine --version 2>/dev/null | sed 's/wine-//'), speed $speed, a span of $(printf %.2f "$span") s (about $(printf %.0f "$ticks") ticks)"
tr -d '\r' <"$out/run.log" | grep '^platform=' || true
echo
printf "%-44s %8s %10s\n" process "cpu%" "us/tick"
for pid in "${pids[@]}" "$xvfb_pid"; do
  d=$((${after[$pid]:-0} - ${before[$pid]:-0}))
  printf "%-44s %8.2f %10.1f\n" "${names[$pid]:0:36} ($pid)" \
    "$(awk -v d="$d" -v hz="$hz" -v s="$span" 'BEGIN { print 100 * d / hz / s }')" \
    "$(awk -v d="$d" -v hz="$hz" -v t="$ticks" 'BEGIN { print 1e6 * d / hz / t }')"
done

# --- wineserver's system calls (a run of its own: strace slows the server down) --------------
# The process to trace: "wineserver" or "program" (the Windows program's, all its threads).
traced=""
strace_sample() {
  local pid target=""
  for pid in "${pids[@]}"; do
    case "${names[$pid]}" in
      wineserver*) [ "$traced" = wineserver ] && target="$pid" ;;
      orbit_bench_win32*) [ "$traced" = program ] && target="$pid" ;;
    esac
  done
  if [ "$1" = start ] && [ -n "$target" ]; then
    strace -c -f -p "$target" -o "$out/strace-$traced.txt" 2>/dev/null &
    strace_pid=$!
  elif [ "$1" = end ] && [ -n "$strace_pid" ]; then
    kill -INT "$strace_pid" 2>/dev/null || true
    wait "$strace_pid" 2>/dev/null || true
    strace_pid=""
  fi
}
for traced in wineserver program; do
  run_span strace_sample
  ticks="$(awk -v s="$span" -v v="$speed" 'BEGIN { print s * v }')"
  if [ -s "$out/strace-$traced.txt" ]; then
    echo
    echo "system calls of the $traced's process over the span (strace -c), per tick:"
    awk -v t="$ticks" '$1 ~ /^[0-9.]+$/ && NF >= 5 { calls = $4; name = $NF;
        if (name != "total") printf "  %-20s %8.2f calls/tick\n", name, calls / t }' \
      "$out/strace-$traced.txt" | sort -k2 -g -r | head -12
  fi
done

# --- The program's requests to wineserver, by name -----------------------------------------
# A server of its own that traces every request; two runs of different lengths, so that the
# difference is the steady state's alone (start-up and exit cancel out).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
requests_of_run() {
  local length="$1"
  wineserver -f -d1 -p 2>"$out/server-$length.log" &
  local server_pid=$!
  sleep 0.5
  wine "$exe" --speed "$speed" --seconds "$length" --warmup "$warmup" >/dev/null 2>&1 || true
  wineserver -k 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  # A request is "tid: name( arguments )"; its reply "tid: name() = status ...".
  grep -E '^[0-9a-f]{4}: [a-z_]+\(' "$out/server-$length.log" | grep -v -E '^[0-9a-f]{4}: [a-z_]+\(\) = ' |
    sed -E 's/^[0-9a-f]{4}: ([a-z_]+)\(.*/\1/' | sort | uniq -c | awk '{ print $2, $1 }' \
    >"$out/requests-$length.txt"
}
short=4
requests_of_run "$short"
requests_of_run "$seconds"
steady_ticks="$(awk -v a="$short" -v b="$seconds" -v v="$speed" 'BEGIN { print (b - a) * v }')"
echo
echo "requests to wineserver per tick in the steady state (a ${seconds} s run less a ${short} s one,"
echo "all of Wine's processes, at the nominal $speed steps a second):"
join -a 2 -e 0 -o 0,1.2,2.2 <(sort "$out/requests-$short.txt") <(sort "$out/requests-$seconds.txt") |
  awk -v t="$steady_ticks" '{ d = $3 - $2; total += d; if (d > 0) printf "%s %.2f\n", $1, d / t }
    END { printf "total %.2f\n", total / t }' | sort -k2 -g -r | head -16 |
  awk '{ printf "  %-28s %8s per tick\n", $1, $2 }'
