# Large pastes into the stopped radius field of the real executable under Xvfb (no window
# manager), 1, 10 and 50 MB of mixed text (ORBIT_BENCH_PASTE_MB lists other sizes): stopped by
# Space, the field reached with Tab, the text pasted with Shift+Insert from the probe, which owns
# the clipboard and pings the window every 10 ms (bench/PasteProbe.cpp), in the paste's steps
# (bench/PasteSteps.h). Memory is the program's resident set (VmRSS, VmHWM). Sourced by
# scripts/bench.sh.
# The error box: a shown top-level window of the program captioned with the application title
# (Qt names the program's native child windows after the application too).
box_of() { xdotool search --maxdepth 1 --all --onlyvisible --pid "$1" --name '^orbit$' 2>/dev/null | head -n1 || true; }
wait_box() {
  local pid=$1 i
  for i in $(seq 1200); do
    box="$(DISPLAY=":$display" box_of "$pid")"
    [ -n "$box" ] && return 0
    sleep 0.05
  done
  echo "bench: no error box after the paste; the program said:" >&2
  cat "$out/orbit.log" >&2
  return 1
}
wait_box_gone() {
  local pid=$1 i
  for i in $(seq 1200); do
    [ -z "$(DISPLAY=":$display" box_of "$pid")" ] && return 0
    sleep 0.05
  done
  echo "bench: the error box stayed open" >&2
  return 1
}
# A line to the probe and the sampler.
tell() {
  echo "$1" >&5
  echo "$1" >&6
}
# The steps of the paste done under X otherwise than on Wayland, once the probes have been told
# each began (run_paste_steps, which takes the others from paste_steps.sh); they see paste_row's
# pid, window, box and kept.
x_step_paste() {
  xdotool key --clearmodifiers shift+Insert
  wait_box "$pid"
}
x_step_close() {
  tell "close $box"
  wait_box_gone "$pid"
  sleep 1
  kept="$(kb "$pid" VmRSS)"
  # Without a window manager the closed box leaves the keyboard focus nowhere.
  xdotool windowfocus --sync "$window"
}
x_step_type() {
  xdotool key --clearmodifiers End 5
  wait_box "$pid"
}
x_step_close2() {
  tell "close $box"
  wait_box_gone "$pid"
  sleep 0.5
  xdotool windowfocus --sync "$window"
}
# The real executable on a fresh Xvfb, stopped by Space and the field reached with Tab: sets pid,
# window and DISPLAY (box_x11.sh starts it so too).
x_start_stopped() {
  start_xvfb 1024x768x24
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/orbit" >"$out/orbit.log" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(DISPLAY=":$display" xdotool search --all --pid "$pid" --name '^Form1$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "bench: no window of the program" >&2; exit 1; }
  export DISPLAY=":$display"
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers space Tab Tab
}
paste_rows=()
paste_row() {
  local mb=$1 pid probe_in window idle peak kept back line steps sampler sampled
  paste_text "$mb" "$out/paste.txt"
  x_start_stopped
  sleep 1
  start_probe "$out/probe.out" "$bin/orbit_paste_probe" "$window" "$out/paste.txt"
  # Beside the pings, the main thread sampled as in the Wayland rows (the sampler ignores all but
  # the steps), to compare the two measures.
  mkfifo "$out/sampler.in"
  "$bin/orbit_wayland_paste_probe" "$pid" - <"$out/sampler.in" >"$out/sampler.out" &
  sampler=$!
  exec 6>"$out/sampler.in"
  sleep 0.5
  idle="$(kb "$pid" VmRSS)"
  echo 5 >"/proc/$pid/clear_refs"
  run_paste_steps "$bin/orbit_paste_probe" tell x_step
  tell quit
  exec 5>&- 6>&-
  wait "$probe" || true
  wait "$sampler" || true
  rm -f "$out/probe.in" "$out/sampler.in"
  end_process "$pid"
  unset DISPLAY
  stop_xvfb
  steps="$(tr '\n' ';' <"$out/probe.out")"
  sampled="$(tr '\n' ';' <"$out/sampler.out")"
  paste_rows+=("$mb|$idle|$peak|$kept|$back|$steps|$sampled")
}
if [[ " $paste_on " != *" x11 "* ]]; then
  :
elif command -v xdotool >/dev/null && [ -x "$bin/orbit_wayland_paste_probe" ]; then
  for mb in ${ORBIT_BENCH_PASTE_MB:-1 10 50}; do
    echo "bench: a paste of $mb MB" >&2
    paste_row "$mb"
  done
  echo
  echo "Large pastes into the stopped field (mixed text), real executable under Xvfb; ms from the"
  echo "key press, longest = longest _NET_WM_PING left unanswered in that step"
  printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" paste clipboard box \
    "longest" "after" close type close2 start short idle "peak+" "kept+" "back+"
  printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" MB ms ms ms "clip ms" \
    ms ms ms ms ms MB MB MB MB
  for row in "${paste_rows[@]}"; do
    IFS='|' read -r mb idle peak kept back steps sampled <<<"$row"
    printf "%-6s %9s %7s %8s %9s %7s %7s %7s %7s %7s %7s %8s %8s %8s\n" "$mb" \
      "$(step_field paste clipboard_ms "$steps")" "$(step_field paste box_ms "$steps")" \
      "$(step_field paste longest_ms "$steps")" "$(step_field paste after_clipboard_ms "$steps")" \
      "$(step_field close longest_ms "$steps")" "$(step_field type longest_ms "$steps")" \
      "$(step_field close2 longest_ms "$steps")" "$(step_field start longest_ms "$steps")" \
      "$(step_field short longest_ms "$steps")" "$(mbs "$idle")" "$(mbs "$((peak - idle))")" \
      "$(mbs "$((kept - idle))")" "$(mbs "$((back - idle))")"
    echo "       (sampled: paste $(step_field paste longest_ms "$sampled"), close" \
      "$(step_field close longest_ms "$sampled"), type $(step_field type longest_ms "$sampled")," \
      "close2 $(step_field close2 longest_ms "$sampled"), start" \
      "$(step_field start longest_ms "$sampled"), short $(step_field short longest_ms "$sampled"))"
  done
  echo "clipboard: the X selection's transfer from the probe's request to its last piece; after"
  echo "clip: the longest unanswered ping from the end of that transfer on; close, type, close2,"
  echo "start, short: the longest in closing the box, typing a digit at the end (the box again),"
  echo "closing that box, Start, and replacing the text by one digit; peak+, kept+ and back+: the"
  echo "peak, the memory with the text in the field and after the short text, over idle. sampled:"
  echo "the longest stretch of each step in which the main thread did not wait for events, as the"
  echo "Wayland rows measure it (bench/WaylandPasteProbe.cpp), on the same run."
else
  echo "bench: no xdotool or no sampler (libwayland-dev), so no paste rows (scripts/setup.sh installs them)" >&2
fi
