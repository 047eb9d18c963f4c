#!/usr/bin/env bash
# What each first step of the paste rows leaves in the real executable's memory under Xvfb (no
# window manager), a step at a time: the field reached with Tab (idle), a digit typed and taken
# back (the first key into the field), a digit pasted (the first paste, no error box), a short
# mixed text pasted and its error box closed (the first box), and a second box. For each step:
# the resident set over the step before (VmRSS, and its anonymous and file-backed parts), and the
# mappings that grew by 32 kB or more (/proc/PID/smaps). Nothing is asserted.
# Usage: scripts/bench_first_box.sh (ORBIT_BENCH_BUILD picks the build, default build-bench).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${ORBIT_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" --preset bench -B "$build" >/dev/null
cmake --build "$build" --parallel 4 --target orbit_exe orbit_paste_probe >/dev/null
# Freshly written binaries count as private dirty memory until the kernel writes them back.
sync
bin="$build/bin"
out="$(mktemp -d)"
xvfb_pid="" pid="" probe=""
cleanup() {
  for p in "$probe" "$pid" "$xvfb_pid"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
unset WAYLAND_DISPLAY WAYLAND_SOCKET || true

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
export DISPLAY
QT_QPA_PLATFORM=xcb "$bin/orbit" >"$out/orbit.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --all --pid "$pid" --name '^Form1$' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "bench_first_box: no window" >&2; exit 1; }
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers space Tab Tab
sleep 2

steps=()
snap() {
  cp "/proc/$pid/smaps" "$out/smaps.$1"
  grep -E '^(VmRSS|RssAnon|RssFile):' "/proc/$pid/status" >"$out/status.$1"
  steps+=("$1")
}
box_of() { xdotool search --maxdepth 1 --all --onlyvisible --pid "$pid" --name '^orbit$' 2>/dev/null | head -n1 || true; }
wait_box() {
  local i
  for i in $(seq 200); do
    box="$(box_of)"
    [ -n "$box" ] && return 0
    sleep 0.05
  done
  echo "bench_first_box: no error box" >&2
  exit 1
}
wait_box_gone() {
  local i
  for i in $(seq 200); do
    [ -z "$(box_of)" ] && return 0
    sleep 0.05
  done
  echo "bench_first_box: the error box stayed open" >&2
  exit 1
}
# Runs the paste probe (bench/PasteProbe.cpp) as the clipboard's owner with a file's text while
# the steps named after it run; the probe closes a box when told "close ID".
start_probe() {
  rm -f "$out/probe.in"
  mkfifo "$out/probe.in"
  "$bin/orbit_paste_probe" "$window" "$1" <"$out/probe.in" >/dev/null &
  probe=$!
  exec 5>"$out/probe.in"
  sleep 0.5
}
stop_probe() {
  echo quit >&5
  exec 5>&-
  wait "$probe" || true
  probe=""
}

snap idle
xdotool key --clearmodifiers End BackSpace 0
sleep 1.5
snap "first-key"
printf '7' >"$out/digit.txt"
start_probe "$out/digit.txt"
xdotool key --clearmodifiers shift+Insert
sleep 1.5
stop_probe
snap "first-paste"
# Back to the field's first text, by the keyboard (the paste made it one the field clamps).
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a 1 0 0
sleep 1.5
snap "field-reset"
# "9é€😀 x" twice, 24 bytes of UTF-8: no integer, so the error box.
printf '9\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 x9\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 x' >"$out/mixed.txt"
start_probe "$out/mixed.txt"
xdotool key --clearmodifiers shift+Insert
wait_box
sleep 1.5
snap "box-open"
echo "close $box" >&5
wait_box_gone
sleep 1.5
snap "first-box"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers End 5
wait_box
echo "close $box" >&5
wait_box_gone
sleep 1.5
stop_probe
snap "second-box"

kb() { sed -n "s/^$2:[[:space:]]*\\([0-9]*\\).*/\\1/p" "$out/status.$1"; }
# The growth of each mapping's resident kilobytes (summed by name) from one snapshot to another.
grown() {
  awk '
    FNR == 1 { file++ }
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; next }
    /^Rss:/ { rss[file, name] += $2; names[name] = 1 }
    END {
      for (n in names) {
        d = rss[2, n] - rss[1, n]
        if (d >= 32 || d <= -32) printf "    %+6d kB  %s\n", d, n
      }
    }' "$out/smaps.$1" "$out/smaps.$2" | sort -k1,1gr
}
printf "%-12s %8s %8s %8s %8s\n" step "RSS kB" "+RSS" "+anon" "+file"
previous=""
for step in "${steps[@]}"; do
  rss="$(kb "$step" VmRSS)" anon="$(kb "$step" RssAnon)" file="$(kb "$step" RssFile)"
  if [ -z "$previous" ]; then
    printf "%-12s %8s\n" "$step" "$rss"
  else
    # The open box is measured against the step before it, the closed one against the step
    # before the box was opened.
    base="$previous"
    [ "$step" = first-box ] && base=field-reset
    printf "%-12s %8s %+8d %+8d %+8d\n" "$step" "$rss" "$((rss - $(kb "$base" VmRSS)))" \
      "$((anon - $(kb "$base" RssAnon)))" "$((file - $(kb "$base" RssFile)))"
    grown "$base" "$step"
  fi
  [ "$step" = box-open ] || previous="$step"
done
echo "+RSS, +anon, +file: kB over the step before (first-box: over field-reset, before the box);"
echo "below each step the mappings that grew or shrank by 32 kB or more."
