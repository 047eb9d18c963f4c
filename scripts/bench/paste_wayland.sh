# The same large pastes on Wayland (sourced by scripts/bench.sh). Headless weston has no seat, so no clipboard and no keyboard: here weston runs on its X11
# backend, in a window on an Xvfb (no window manager), whose seat takes the X server's keyboard;
# xdotool's keys, sent to weston's window, reach the program as Wayland key events. The program
# runs on Qt's Wayland platform with no X display in its environment. The probe
# (bench/WaylandPasteProbe.cpp) offers the text as the seat's selection and samples the main
# thread every 2 ms; the error box is a second top-level window of the program in weston's scene
# graph (weston-debug, polled every 10 ms), closed with Escape as the keyboard does. The steps and
# the memory are those of the X rows.
wl_paste_rows=()
# The program's top-level windows in weston's scene graph.
toplevels() {
  WAYLAND_DISPLAY=paste weston-debug scene-graph 2>/dev/null |
    grep -c "role xdg_toplevel, PID $1," || true
}
# Waits until the program has the given number of top-level windows; sets waited_ms, the time
# from the given start ($EPOCHREALTIME) until a look found them (so up to one look, some 12 ms,
# late).
wait_toplevels() {
  local pid=$1 count=$2 since=$3 i
  for i in $(seq 3000); do
    if [ "$(toplevels "$pid")" -eq "$count" ]; then
      waited_ms="$(awk -v a="$since" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }')"
      return 0
    fi
    sleep 0.01
  done
  echo "bench: the program did not reach $count top-level windows; it said:" >&2
  cat "$out/orbit.log" >&2
  return 1
}
# A line to the probe.
tell_probe() { echo "$1" >&5; }
# The steps of the paste done on Wayland otherwise than under X, once the probe has been told
# each began (run_paste_steps, which takes the others from paste_steps.sh); they see
# wl_paste_row's pid, box, box2, gone, gone2, kept, back and peak.
# Presses the keys and waits until the program has the given number of top-level windows
# (waited_ms: how long from the press).
wl_press_until() {
  local count=$1 t0=$EPOCHREALTIME
  shift
  xdotool key --clearmodifiers "$@"
  wait_toplevels "$pid" "$count" "$t0" || exit 1
}
wl_step_paste() {
  wl_press_until 2 shift+Insert
  box=$waited_ms
}
wl_step_close() {
  wl_press_until 1 Escape
  gone=$waited_ms
  sleep 1
  kept="$(kb "$pid" VmRSS)"
}
wl_step_type() {
  wl_press_until 2 End 5
  box2=$waited_ms
}
wl_step_close2() {
  wl_press_until 1 Escape
  gone2=$waited_ms
  sleep 0.5
}
wl_paste_row() {
  local mb=$1 pid probe idle peak kept back steps runtime compositor box box2 gone gone2
  paste_text "$mb" "$out/paste.txt"
  start_xvfb 1024x768x24
  runtime="$out/runtime-paste"
  rm -rf "$runtime"
  mkdir -m 700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
  # The shell fades a closed window out for about a second and gives the keyboard back to the
  # form only then; without the fade it does so at once.
  printf '[shell]\nclose-animation=none\n' >"$out/weston-paste.ini"
  # --debug: weston-debug's scene graph.
  DISPLAY=":$display" weston --backend=x11-backend.so --use-pixman --socket=paste --idle-time=0 \
    --debug --config="$out/weston-paste.ini" >"$out/weston-paste.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$runtime/paste" ] && break; sleep 0.1; done
  [ -S "$runtime/paste" ] || { echo "bench: weston did not start" >&2; exit 1; }
  compositor=""
  for _ in $(seq 100); do
    compositor="$(DISPLAY=":$display" xdotool search --classname '^weston' 2>/dev/null | head -n1 || true)"
    [ -n "$compositor" ] && break
    sleep 0.1
  done
  [ -n "$compositor" ] || { echo "bench: no window of weston's on the X server" >&2; exit 1; }
  WAYLAND_DISPLAY=paste QT_QPA_PLATFORM=wayland "$bin/orbit" >"$out/orbit.log" 2>&1 &
  pid=$!
  wait_toplevels "$pid" 1 "$EPOCHREALTIME" || exit 1
  export DISPLAY=":$display"
  sleep 1
  xdotool windowfocus --sync "$compositor"
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
  start_probe "$out/probe.out" env WAYLAND_DISPLAY=paste "$bin/orbit_wayland_paste_probe" "$pid" \
    "$out/paste.txt"
  sleep 1  # weston's own copy of the new selection is made meanwhile
  idle="$(kb "$pid" VmRSS)"
  echo 5 >"/proc/$pid/clear_refs"
  run_paste_steps "$bin/orbit_wayland_paste_probe" tell_probe wl_step
  end_probe
  end_process "$pid"
  end_process "$weston_pid"
  weston_pid=""
  unset DISPLAY XDG_RUNTIME_DIR
  stop_xvfb
  steps="$(tr '\n' ';' <"$out/probe.out")"
  # A paste that did not read the probe's selection measured nothing.
  if [ "$(step_field paste clipboard_ms "$steps")" = -1 ]; then
    echo "bench: the program did not ask the probe for the text on the paste" >&2
    exit 1
  fi
  wl_paste_rows+=("$mb|$idle|$peak|$kept|$back|$box|$gone|$box2|$gone2|$steps")
}
if [[ " $paste_on " != *" wayland "* ]]; then
  :
elif command -v xdotool >/dev/null && command -v weston-debug >/dev/null &&
  [ -x "$bin/orbit_wayland_paste_probe" ]; then
  for mb in ${ORBIT_BENCH_PASTE_MB:-1 10 50}; do
    echo "bench: a paste of $mb MB on Wayland" >&2
    wl_paste_row "$mb"
  done
  echo
  echo "Large pastes into the stopped field (mixed text), real executable on Qt's Wayland platform"
  echo "under weston (X11 backend on Xvfb); ms from the key press, longest = longest stretch in"
  echo "which the main thread did not wait for events, by the step in which it began"
  printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" paste clipboard box \
    "longest" "after" "cpu" close type close2 start short idle "peak+" "kept+" "back+"
  printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" MB ms ms ms "clip ms" \
    ms ms ms ms ms ms MB MB MB MB
  for row in "${wl_paste_rows[@]}"; do
    IFS='|' read -r mb idle peak kept back box gone box2 gone2 steps <<<"$row"
    printf "%-6s %9s %7s %8s %9s %6s %7s %7s %7s %7s %7s %7s %8s %8s %8s
" "$mb" \
      "$(step_field paste clipboard_ms "$steps")" "$box" \
      "$(step_field paste longest_ms "$steps")" "$(step_field paste after_clipboard_ms "$steps")" \
      "$(step_field paste busy_cpu_ms "$steps")" \
      "$(step_field close longest_ms "$steps")" "$(step_field type longest_ms "$steps")" \
      "$(step_field close2 longest_ms "$steps")" "$(step_field start longest_ms "$steps")" \
      "$(step_field short longest_ms "$steps")" "$(mbs "$idle")" "$(mbs "$((peak - idle))")" \
      "$(mbs "$((kept - idle))")" "$(mbs "$((back - idle))")"
    echo "       (the box after typing: $box2 ms; the boxes gone after Escape: $gone and $gone2 ms)"
  done
  echo "clipboard: from the program's request for the text to the end of the probe's writing it"
  echo "down the pipe; box: until weston's scene graph showed the box (polled, up to ~12 ms late);"
  echo "longest: the longest stretch, begun in the paste step, between two 2 ms samples that found"
  echo "the main thread asleep in poll, ppoll, select or epoll_wait (its event loop; Qt waits for"
  echo "the clipboard's pipe in ppoll too, so the transfer is busy only while the pipe holds data);"
  echo "after clip: the same from the pipe's close on; cpu: the main thread's CPU in the paste's"
  echo "longest stretch (10 ms ticks); close ... short and memory as in the X rows; -1: no busy"
  echo "sample in that step."
else
  echo "bench: no xdotool, weston-debug or Wayland probe, so no Wayland paste rows" >&2
fi
