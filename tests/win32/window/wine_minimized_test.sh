#!/usr/bin/env bash
# The start-up show request under Wine on Xvfb. Started with "minimised without activation"
# (STARTUPINFO's SW_SHOWMINNOACTIVE, from win32_window_tool's launcher, as a shortcut set to run
# minimised starts a program), the program is minimised to its task-bar button and nothing of it
# is active; restored from the button, Form1 shows and is active. Wine's "start /min" asks for
# SW_SHOWMINIMIZED, which is not that request: the window opens in its normal state, active.
# Exits 77 when a tool is missing.
#
#   wine_minimized_test.sh <wine_run.sh> <prefix> <orbit.exe> <win32_window_tool.exe>
#
# The prefix must be this test's own (tests/support/with_wine_on_xvfb.sh says why).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$1" prefix="$2" orbit="$3" tool_exe="$4"
test_name="Windows start-up show request under Wine"
xvfb_pid="" starter_pid=""
cleanup_vars="starter_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
source "$here/../../support/wine_test_lib.sh"
require_tools Xvfb wineserver
start_wine_session "$wine_run" "$prefix" 1400x900x24
state=""
# Waits until the program's state has every line given; the state is then in $state.
state_has() {
  local want
  state="$(tool state)" || return 1
  for want in "$@"; do grep -qxF "$want" <<<"$state" || return 1; done
}
ended() { ! tool state >/dev/null 2>&1; }
exe="$(wine winepath -w "$orbit" | tr -d '\r')"

# --- Minimised without activation -----------------------------------------------------------
# Its output to a file: the program it starts keeps the descriptors it inherits open.
wine "$tool_exe" launch-minimized "$exe" >"$work/launch.log" 2>&1 </dev/null ||
  fail "the launcher failed: $(cat "$work/launch.log")"
wait_until state_has "application visible=1 minimized=1 foreground=0" ||
  fail "not minimised to the task-bar button: $(tool state 2>&1)"
state_has "form visible=1 minimized=0 foreground=0" "application visible=1 minimized=1 foreground=0" ||
  fail "started minimised, something of the program is active: $state"
echo "ok: SW_SHOWMINNOACTIVE: minimised to the task-bar button, nothing of it active (${state//$'\n'/; })"
tool restore
wait_until state_has "form visible=1 minimized=0 foreground=1" \
  "application visible=1 minimized=0 foreground=0" ||
  fail "restoring from the task-bar button did not show and activate Form1: $(tool state 2>&1)"
echo "ok: restored from the task-bar button, Form1 is active"
tool close
wait_until ended || fail "the program did not end after the close button"

# --- Wine's start /min: SW_SHOWMINIMIZED, the normal state -----------------------------------
wine start /min "$exe" >/dev/null 2>&1 &
starter_pid=$!
wait_until state_has "form visible=1 minimized=0 foreground=1" \
  "application visible=1 minimized=0 foreground=0" ||
  fail "start /min (SW_SHOWMINIMIZED) did not open Form1 in its normal state: $(tool state 2>&1)"
echo "ok: start /min asks for SW_SHOWMINIMIZED, and Form1 opens in its normal state, active"
tool close
wait_until ended || fail "the program did not end after the close button"
