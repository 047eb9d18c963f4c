# The steps of a large paste, listed once for every probe (bench/PasteSteps.h; a probe prints
# them with --steps and refuses a step out of their order). Sourced by scripts/bench.sh.
#   run_paste_steps <probe> <tell> <prefix>
# takes them in order: for each, "<tell> 'step NAME'" tells the watching probes that it begins,
# then <prefix>_NAME does it as the platform's script does (a key, a wait for the box, the memory),
# or, where the platform's script has no such step, paste_step_NAME below.
run_paste_steps() {
  local probe_exe=$1 tell_watchers=$2 prefix=$3 step steps
  steps="$("$probe_exe" --steps)"
  [ -n "$steps" ] || { echo "bench: $probe_exe lists no paste steps" >&2; exit 1; }
  for step in $steps; do
    "$tell_watchers" "step $step"
    if declare -F "${prefix}_$step" >/dev/null; then
      "${prefix}_$step"
    else
      "paste_step_$step"
    fi
  done
}
# The steps done alike under X and on Wayland: keys to the focused window (xdotool's keys reach
# weston's seat through its window too), then time for the program to settle. They see the row's
# pid, back and peak.
paste_step_start() {
  xdotool key --clearmodifiers Tab space
  sleep 1
}
paste_step_stop() {
  xdotool key --clearmodifiers space Tab Tab
  sleep 1
}
paste_step_short() {
  xdotool key --clearmodifiers 5
  sleep 2
  back="$(kb "$pid" VmRSS)"
  peak="$(kb "$pid" VmHWM)"
}
