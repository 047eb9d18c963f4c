#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display (2800 x 1600, so that the program's window at 616,141 lies
# wholly on the screen even at a scale factor of 2) with Qt's X11 platform. Exits 77 when Xvfb is
# missing.
#
#   with_xvfb.sh <command> [arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid=""
cleanup_vars="xvfb_pid"
source "$here/window_test_lib.sh"
require_tools Xvfb
start_xvfb -screen 0 2800x1600x24
code=0
"$@" || code=$?
exit "$code"
