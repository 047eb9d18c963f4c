# What the Windows window tests share, sourced after tests/support/window_test_lib.sh: a Wine session
# of the test's own prefix on a fresh Xvfb display, and the window tool in it.
#   start_wine_session <wine_run.sh> <prefix> <Xvfb screen, e.g. 1400x900x24>
# defines wine (the program under the test's prefix, through wine_run.sh) and tool (the window
# tool $tool_exe, its output without carriage returns). A server left from an earlier run knows a
# display that has gone: it is ended first; and the session ends, its server having written the
# prefix, before the test's folder is removed.
start_wine_session() {
  wine_session_run="$1"
  export WINEPREFIX="$2" WINEDEBUG=-all
  wineserver -k 2>/dev/null || true
  trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; cleanup' EXIT
  start_xvfb -screen 0 "$3"
}
wine() { bash "$wine_session_run" "$WINEPREFIX" "$@"; }
tool() { wine "$tool_exe" "$@" | tr -d '\r'; }
