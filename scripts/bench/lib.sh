# What the benchmark's kinds of rows share (scripts/bench.sh sources it first, windows.sh too):
# the figures of a run, Xvfb on a free display, the end of a process, the probes' script, the
# memory of a process, the large paste's text. Uses out, the run's scratch folder.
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
  end_process "$xvfb_pid"
  xvfb_pid=""
}
# Ends a process the run started and waits for it.
end_process() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# A probe that takes the row's script (its steps, "quit") on descriptor 5, through the fifo
# $out/probe.in: started with its output into the file given, sets probe; then told to quit and
# waited for.
start_probe() {
  local output=$1
  shift
  mkfifo "$out/probe.in"
  "$@" <"$out/probe.in" >"$output" &
  probe=$!
  exec 5>"$out/probe.in"
}
end_probe() {
  echo quit >&5
  exec 5>&-
  wait "$probe" || true
  rm -f "$out/probe.in"
}
# A figure in kilobytes of a process's status (VmRSS, VmHWM).
kb() { sed -n "s/^$2:[[:space:]]*\\([0-9]*\\).*/\\1/p" "/proc/$1/status"; }
# The figure of one step from the probe's lines.
step_field() { tr ';' '\n' <<<"$3" | sed -n "s/^step=$1 .*\\b$2=\\([^ ]*\\).*/\\1/p"; }
# Kilobytes as megabytes, with their sign.
mbs() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# The text of a large paste: "9é€😀 x", 12 bytes of UTF-8, repeated up to mb megabytes, in the
# file given.
paste_text() {
  local unit='9é€😀 x'
  { yes "$unit" | tr -d '\n' | head -c "$(($1 * 1000000 / 12 * 12))" >"$2"; } || true
}
