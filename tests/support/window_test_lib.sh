# What the window tests' scripts share; sourced by them, not run. Before sourcing, a script sets
#   cleanup_vars   the names of the variables that hold the pids to end on exit, in the order to
#                  end them (the program before its display server)
# and may set test_name (put in front of a failure) and define show_logs (more output on a
# failure). Sourcing makes $work, a temporary folder removed on exit.

# Skips the test (exit 77) unless every tool named is on PATH. ORBIT_OFFSCREEN_ONLY=1 (the Debian
# package's build) skips it too: there the tests start no display server, as on a build machine
# that has none.
require_tools() {
  local tool
  if [ "${ORBIT_OFFSCREEN_ONLY:-}" = 1 ]; then
    echo "SKIPPED: ORBIT_OFFSCREEN_ONLY=1, no display server is started"
    exit 77
  fi
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "SKIPPED: missing $tool (scripts/setup.sh installs it)"; exit 77; }
  done
}

work=$(mktemp -d)
cleanup() {
  local name pid
  for name in ${cleanup_vars:-}; do
    pid=${!name:-}
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A command that fails where the script expects none ends it (set -e) with no word of its own:
# say which, so that a failure seen once can be read from its output. Inside functions too
# (errtrace); a subshell's failure is said once, by the command in the script that ran it.
set -E
trap 'code=$?; [ "$BASH_SUBSHELL" -gt 0 ] ||
  echo "FAILED${test_name:+ ($test_name)}: line $LINENO of ${0##*/}: $BASH_COMMAND (exit $code)"' ERR

# Fails the test, with the program's output and whatever show_logs adds.
fail() {
  echo "FAILED${test_name:+ ($test_name)}: $*"
  if [ -f "$work/orbit.log" ]; then echo "--- program output:"; cat "$work/orbit.log"; fi
  if declare -F show_logs >/dev/null; then show_logs; fi
  exit 1
}

# Retries a command for up to 30 seconds, however long each try takes (a screenshot of a large
# output and its check take a good part of one): a bound against hanging, not a measure of speed.
wait_until() {
  local end=$((SECONDS + 30))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb with the options given on a display it picks itself (it writes the number to the
# descriptor given), sets xvfb_pid and DISPLAY, and points Qt at X. -noreset: a server that resets
# whenever its last client leaves (a check with xwininfo, a program that ended) refuses the next
# client that connects while it does.
start_xvfb() {
  Xvfb -displayfd 3 -noreset "$@" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
}

# Waits for the window of the program ($orbit_pid) captioned exactly as given and sets id to its X
# window. --all: a window of that process with that caption (xdotool's default takes either, and
# the process has other windows before its form is shown).
find_window() {
  wait_until xdotool search --all --pid "$orbit_pid" --name "^$1\$" || fail "no window captioned $1"
  id=$(xdotool search --all --pid "$orbit_pid" --name "^$1\$" | head -n1)
}

# A fresh Xvfb with one screen of 1024 x 768 for the program's own X window, once it answers.
start_x_screen() {
  start_xvfb -screen 0 1024x768x24
  wait_until xwininfo -root || fail "no X display at $DISPLAY"
  echo "Xvfb on $DISPLAY"
}

# Starts $orbit with the arguments given on a display without a window manager, sets orbit_pid
# and id, and puts the window at the screen's top left with the keyboard focus.
start_at_top_left() {
  "$orbit" "$@" >"$work/orbit.log" 2>&1 &
  orbit_pid=$!
  find_window Form1
  xdotool windowmove --sync "$id" 0 0
  xdotool windowfocus --sync "$id"
}

# The program's window, once a script has set id (its X window), orbit_pid and close_request.

# Asks the window to close as a window manager's close button does; the program must end with 0.
close_and_expect_exit_0() {
  "$close_request" "$id" || fail "could not send the close request"
  local i
  for i in $(seq 300); do
    kill -0 "$orbit_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$orbit_pid" 2>/dev/null && fail "the program did not end after its window was closed"
  local code=0
  wait "$orbit_pid" || code=$?
  orbit_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after closing the window"
  echo "ok: closing the window ended the program with exit code 0"
}

# Checks a picture of the program's whole window with the picture checker $check
# (tests/support/picture, its window mode), which reads Netpbm: the picture (a PNG screenshot)
# goes to it as PAM, its alpha kept. The verdict is the checker's exit code.
#   check_window PICTURE SCALE WALLPAPER [OPTION...]
check_window() {
  local picture=$1
  shift
  convert "$picture" -depth 8 "PAM:$work/checked.pam" || return 2
  "$check" window "$work/checked.pam" "$@"
}

# A picture of the window as $work/NAME.png, and whether two such pictures are the same.
shot() { import -window "$id" "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = "0" ]; }

# Takes pictures until two in a row are the same: the animation stands still.
settle() {
  local i
  shot settled
  for i in $(seq 100); do
    sleep 0.1
    shot next
    if same settled next; then return 0; fi
    mv "$work/next.png" "$work/settled.png"
  done
  return 1
}

# Takes pictures until one differs from the first: the animation moves.
moves() {
  local i
  shot before
  for i in $(seq 100); do
    sleep 0.1
    shot after
    if ! same before after; then return 0; fi
  done
  return 1
}

# Space on the focused control: at start-up the button, so it stops or starts the animation.
space() { xdotool key --clearmodifiers space; }
