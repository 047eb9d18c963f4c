# The start-up seen from outside (sourced by scripts/bench.sh): the time from exec to the first
# red dot on the screen (first_dot_lib.sh), of the real executable beside the plainest Qt program
# that draws the same dots (bench/PlainQtReference.cpp), started in turn, ORBIT_BENCH_STARTS
# times each (default 15). Under Xvfb on a screen that holds the whole window at its place
# (1400x900x24, no window manager); on Wayland, weston on its X11 backend in a window of such an
# Xvfb, whose output is what the probe watches (a blue wallpaper, no panel, no animations), the
# programs on Qt's Wayland platform without an X display.
source "$here/bench/first_dot_lib.sh"
starts="${ORBIT_BENCH_STARTS:-15}"
probe="$bin/orbit_first_dot_probe"
echo "bench: start-up under Xvfb" >&2
start_xvfb 1400x900x24
export DISPLAY=":$display"
for _ in $(seq "$starts"); do
  first_dot_once "$probe" "$out" x11-orbit env QT_QPA_PLATFORM=xcb "$bin/orbit"
  first_dot_once "$probe" "$out" x11-plain env QT_QPA_PLATFORM=xcb "$bin/plain_qt_reference"
done
unset DISPLAY
stop_xvfb
if command -v weston >/dev/null; then
  echo "bench: start-up on weston's X11 backend" >&2
  start_xvfb 1400x900x24
  runtime="$out/runtime-start"
  mkdir -m 700 "$runtime"
  cat >"$out/weston-start.ini" <<EOF
[shell]
background-image=$out/no-such-image
background-color=0xff0000ff
panel-position=none
animation=none
startup-animation=none
close-animation=none
EOF
  DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman \
    --socket=start --idle-time=0 --width=1280 --height=800 --config="$out/weston-start.ini" \
    >"$out/weston-start.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$runtime/start" ] && break; sleep 0.1; done
  [ -S "$runtime/start" ] || { echo "bench: weston did not start" >&2; exit 1; }
  export DISPLAY=":$display"
  w=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=start QT_QPA_PLATFORM=wayland)
  for _ in $(seq "$starts"); do
    first_dot_once "$probe" "$out" wl-orbit "${w[@]}" "$bin/orbit"
    first_dot_once "$probe" "$out" wl-plain "${w[@]}" "$bin/plain_qt_reference"
  done
  unset DISPLAY
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  stop_xvfb
fi

echo
echo "Start-up seen from outside, ms from exec ($starts starts of each, taken in turn; shown: the"
echo "first drawing; 1st dot: the first pure red pixel drawn; orbit_first_dot_probe)"
first_dot_header
first_dot_row "$out" x11-orbit "xvfb" "orbit"
first_dot_row "$out" x11-plain "xvfb" "plain Qt"
if [ -s "$out/wl-orbit.first-dot" ]; then
  first_dot_row "$out" wl-orbit "weston (x11 output)" "orbit"
  first_dot_row "$out" wl-plain "weston (x11 output)" "plain Qt"
fi
