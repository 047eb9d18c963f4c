#!/usr/bin/env bash
# The real program on the headless backend: it starts, ticks at the interval it starts with
# (22 ms at the slider's first position), draws on every tick, opens no message box, and once the
# ticks asked for have run, closes through the close button with exit code 0. A real clock never
# fires early: the ticks take at least their intervals.
# Usage: null_backend_test.sh <orbit-null>
set -uo pipefail
exe="$1"
ticks=20
interval=22

out="$(timeout 30 "$exe" --ticks "$ticks" 2>&1)"
rc=$?
echo "$out"
if [ "$rc" -ne 0 ]; then
  echo "FAIL: exit code $rc (expected 0)" >&2
  exit 1
fi
pattern="^orbit-null: $ticks ticks at $interval ms in ([0-9]+) ms, ([0-9]+) repaints, ([0-9]+) ellipses, 0 message boxes, exit code 0$"
line="$(grep -E -e "$pattern" <<<"$out")"
if [ -z "$line" ]; then
  echo "FAIL: expected a summary of $ticks ticks at $interval ms and no message box" >&2
  exit 1
fi
[[ "$line" =~ $pattern ]]
elapsed="${BASH_REMATCH[1]}" repaints="${BASH_REMATCH[2]}" ellipses="${BASH_REMATCH[3]}"
failures=0
if [ "$elapsed" -lt $((ticks * interval)) ]; then
  echo "FAIL: $ticks ticks took $elapsed ms, less than $((ticks * interval)) ms" >&2
  failures=$((failures + 1))
fi
if [ "$repaints" -lt 1 ]; then
  echo "FAIL: the first show was not repainted" >&2
  failures=$((failures + 1))
fi
# The first repaint draws the centre dot; each tick draws at least the moved dot.
if [ "$ellipses" -lt $((ticks + 1)) ]; then
  echo "FAIL: $ellipses ellipses for $ticks ticks" >&2
  failures=$((failures + 1))
fi
exit "$failures"
