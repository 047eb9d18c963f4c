# What the Wine benchmarks (scripts/bench/windows.sh, scripts/profile_wine.sh) share, sourced by them.
#   warmup: the seconds a run of the bench program (bench/Win32ProcessBench.cpp) runs before its
#     span of figures; the profile runs it as the rows do.
#   build_wine_bench <source tree> <target>...: the machine set up (scripts/setup.sh), the Windows
#     build of the benchmarks configured (ORBIT_WINE_BENCH_BUILD, default build-windows-bench in
#     the source tree) and the targets built; sets build and prefix, the Wine prefix of its runs.
#   begin_wine_bench <variable>...: the scratch folder out and Wine on Xvfb (start_wine_on_xvfb)
#     for a run in the prefix; the variables named, emptied here, hold the pids of the run's own
#     processes, which the end of the script ends (those then set) before the prefix's Wine and
#     the Xvfb, and removes out.
#   start_wine_on_xvfb <prefix> <folder> [screen]: an Xvfb display (1024x768x24 unless another
#     screen is given, no window manager; its number written into the folder) and the Wine prefix,
#     made once and given Wine's own fonts (tests/support/wine_fonts.sh), with one wineserver kept
#     for every run; sets xvfb_pid, DISPLAY and WINEPREFIX.
#   wine_pids: the processes of this run's Wine, those whose environment names its prefix.
#   cpu_ticks <pid>...: their user and system time together, in clock ticks.
warmup=1.5
build_wine_bench() {
  local root=$1
  shift
  bash "$root/scripts/setup.sh"
  build="${ORBIT_WINE_BENCH_BUILD:-$root/build-windows-bench}"
  prefix="$build/wine-bench-prefix"
  cmake -S "$root" --preset windows -B "$build" -DORBIT_TESTS=OFF -DORBIT_BENCH=ON >/dev/null
  cmake --build "$build" --parallel 4 --target "$@" >/dev/null
}
begin_wine_bench() {
  local name
  out="$(mktemp -d)"
  xvfb_pid=""
  for name in "$@"; do printf -v "$name" %s ""; done
  wine_bench_pids="$*"
  trap end_wine_bench EXIT
  start_wine_on_xvfb "$prefix" "$out"
}
end_wine_bench() {
  local name pid
  for name in $wine_bench_pids; do
    pid=${!name}
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$out"
}
start_wine_on_xvfb() {
  local prefix="$1" folder="$2" screen="${3:-1024x768x24}"
  unset DISPLAY WAYLAND_DISPLAY || true
  rm -f "$folder/display"
  Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$folder/display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '[:space:]' <"$folder/display")"
  # Set after the X server has started: its environment does not name the prefix, so the X
  # server is not counted among Wine's processes.
  export WINEPREFIX="$prefix" WINEDEBUG=-all
  [ -d "$WINEPREFIX" ] || { wine wineboot --init >/dev/null 2>&1; wineserver -w; }
  # Wine's own fonts, as the tests' prefixes have them.
  bash "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/wine_fonts.sh" "$WINEPREFIX"
  wineserver -p
}
wine_pids() {
  local dir
  for dir in /proc/[0-9]*; do
    grep -qzx "WINEPREFIX=$WINEPREFIX" "$dir/environ" 2>/dev/null && echo "${dir#/proc/}"
  done
}
cpu_ticks() {
  local pid total=0 fields
  for pid in "$@"; do
    # The fields after the process's name: state is the first, utime and stime the 12th and 13th.
    fields="$(cut -d')' -f2- "/proc/$pid/stat" 2>/dev/null)" || continue
    total=$((total + $(awk '{ print $12 + $13 }' <<<"$fields")))
  done
  echo "$total"
}
