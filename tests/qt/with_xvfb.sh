#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display (2800 x 1600, so that the program's window at 616,141 lies
# wholly on the screen even at a scale factor of 2) with Qt's X11 platform. Exits 77 when Xvfb is
# missing.
#
#   with_xvfb.sh <command> [arguments...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "missing Xvfb: scripts/setup.sh installs it"; exit 77; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 2800x1600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
code=0
"$@" || code=$?
exit "$code"
