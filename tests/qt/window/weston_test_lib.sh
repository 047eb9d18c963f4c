# What the weston window tests share; sourced after window_test_lib.sh, not run. Before sourcing,
# a script sets scale (the output scale) and wallpaper (a colour #rrggbb no pixel of the window
# has), and puts weston_pid in its cleanup_vars.
#
# The pictures are of the whole output in device pixels (1024 x 640 logical), taken by
# weston-screenshooter through weston's screenshooter protocol, which weston offers only with
# --debug; weston's scene graph is a debug stream of the same --debug, read with weston-debug.

# The compositor's sockets live in a private runtime folder; nothing of the caller's session
# (X or Wayland) reaches the program.
weston_socket="orbit-test"
weston_runtime="$work/runtime"
mkdir -m 700 "$weston_runtime"
unset WAYLAND_DISPLAY WAYLAND_SOCKET
export XDG_RUNTIME_DIR="$weston_runtime"

# Starts weston with the backend options given (its pixman renderer, at the output scale, on the
# wallpaper, without the shell's panel) and waits for its socket.
start_weston() {
  # The shell fills the background with its colour when the image cannot be read.
  cat >"$work/weston.ini" <<EOF
[shell]
background-image=$work/no-such-image
background-color=0xff${wallpaper#\#}
panel-position=none
EOF
  # Without --idle-time=0 the output blanks after 300 s; the screenshooter needs --debug.
  weston "$@" --use-pixman --socket="$weston_socket" --idle-time=0 --debug --scale="$scale" \
    --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  weston_up() { test -S "$weston_runtime/$weston_socket" || ! kill -0 "$weston_pid" 2>/dev/null; }
  wait_until weston_up && test -S "$weston_runtime/$weston_socket" || {
    # A weston built without the backend asked for cannot run the test: skipped, not failed.
    if grep -q "Failed to load module" "$work/weston.log"; then
      echo "SKIPPED: weston cannot load its backend ($*)"
      grep "Failed to load module" "$work/weston.log"
      exit 77
    fi
    cat "$work/weston.log"
    fail "weston did not start"
  }
  echo "weston on $weston_socket at output scale $scale"
}

# Runs the program on Qt's Wayland platform, without the X display of the caller or weston's;
# sets orbit_pid. The words before "--" are more of its environment (NAME=value), those after it
# its arguments.
start_orbit_on_weston() {
  local environment=()
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
  [ "$#" -gt 0 ] && shift
  env -u DISPLAY WAYLAND_DISPLAY="$weston_socket" QT_QPA_PLATFORM=wayland "${environment[@]}" \
    "$orbit" "$@" >"$work/orbit.log" 2>&1 &
  orbit_pid=$!
}

# weston-screenshooter writes the whole output into the current folder under a name of its own;
# the picture becomes $work/shot.png.
mkdir "$work/shots"
shot() {
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && WAYLAND_DISPLAY="$weston_socket" weston-screenshooter) >/dev/null 2>&1 ||
    return 1
  local file
  file=$(ls "$work/shots/"*.png 2>/dev/null | head -n1)
  [ -n "$file" ] || return 1
  mv "$file" "$work/shot.png"
}

# Weston's scene graph as $work/scene.txt.
scene_graph() {
  WAYLAND_DISPLAY="$weston_socket" weston-debug scene-graph >"$work/scene.txt" 2>/dev/null
}

# The place "x0 y0 x1 y1" (logical pixels, the right and bottom edges exclusive) of the first view
# in the scene graph read last whose header holds the text given; nothing when there is none.
view_place() {
  grep -A1 -F "$1" "$work/scene.txt" | head -n2 |
    sed -n 's/^[[:space:]]*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\))$/\1 \2 \3 \4/p'
}
toplevel_view="top-level window 'Form1'"

# Whether the drawing sub-surface lies over the whole client area, from the checker's report in
# $work/check.log (device pixels of the output, which starts at 0,0) against the sub-surface's
# place in a fresh scene graph. A sub-surface that keeps an old size leaves the rest of the
# client area to the window's own surface, which shows the same background, so only the scene
# graph tells. Says what it found.
subsurface_over_client_area() {
  local area x0 y0 x1 y1 expected placed
  area=$(sed -n 's/^client area (\([0-9]*\),\([0-9]*\))-(\([0-9]*\),\([0-9]*\))$/\1 \2 \3 \4/p' \
    "$work/check.log")
  [ -n "$area" ] || { echo "the checker found no client area"; return 1; }
  read -r x0 y0 x1 y1 <<<"$area"
  expected="$((x0 / scale)) $((y0 / scale)) $(((x1 + 1) / scale)) $(((y1 + 1) / scale))"
  scene_graph || { echo "weston-debug gave no scene graph"; return 1; }
  placed=$(view_place 'role wl_subsurface')
  if [ "$placed" = "$expected" ]; then
    echo "the drawing sub-surface covers the client area ($expected)"
    return 0
  fi
  echo "the drawing sub-surface lies at (${placed:-nowhere}), not over the client area ($expected)"
  return 1
}
