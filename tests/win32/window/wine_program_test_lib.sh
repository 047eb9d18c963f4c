# What the tests of orbit.exe's own window under Wine share, sourced first by them (after they set
# here, their folder, and test_name): their arguments
#   <wine_run.sh> <prefix> <orbit.exe> <win32_window_tool.exe> <picture_check.exe>
# as wine_run, prefix, orbit, tool_exe and check_exe; the program and Xvfb ended on exit; the
# window tests' library and the Wine session's; and the picture check (tests/support/picture)
# under Wine, its output without carriage returns:
#   picture_check orbit|dots PICTURE.ppm ARGUMENTS...
wine_run="$1" prefix="$2" orbit="$3" tool_exe="$4" check_exe="$5"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
source "$here/../../support/wine_test_lib.sh"
picture_check() { wine "$check_exe" "$@" | tr -d '\r'; }
