#!/usr/bin/env bash
# Runs a Windows program under Wine on a fresh Xvfb display, in a Wine prefix of its own: Wine's
# desktop process belongs to its prefix and to the display it first saw, so a prefix that
# programs without a display share would give this one no window driver. The prefix (made on
# first use) and its wineserver are the caller's folder's only; the server is ended after the
# run. ORBIT_WINE_DPI, when set, is the screen density Wine reports (its LogPixels setting).
# Exits 77 when Xvfb or Wine is missing.
#
#   with_wine_on_xvfb.sh <wine_run.sh> <prefix folder> <program.exe> [arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$1"
export WINEPREFIX="$2" WINEDEBUG=-all
shift 2
xvfb_pid=""
cleanup_vars="xvfb_pid"
source "$here/window_test_lib.sh"
require_tools Xvfb wineserver
wineserver -k 2>/dev/null || true  # one left from an earlier run knows a display that has gone
start_xvfb -screen 0 1400x900x24
if [ -n "${ORBIT_WINE_DPI:-}" ]; then
  bash "$wine_run" "$WINEPREFIX" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$ORBIT_WINE_DPI" /f >/dev/null
fi
code=0
bash "$wine_run" "$WINEPREFIX" "$@" || code=$?
wineserver -k 2>/dev/null || true
exit "$code"
