# The steps of a large paste, listed once for every probe (bench/PasteSteps.h; a probe prints
# them with --steps and refuses a step out of their order). Sourced by scripts/bench.sh.
#   run_paste_steps <probe> <tell> <prefix>
# takes them in order: for each, "<tell> 'step NAME'" tells the watching probes that it begins,
# then <prefix>_NAME does it as the platform's script does (a key, a wait for the box, the memory).
run_paste_steps() {
  local probe_exe=$1 tell_watchers=$2 prefix=$3 step steps
  steps="$("$probe_exe" --steps)"
  [ -n "$steps" ] || { echo "bench: $probe_exe lists no paste steps" >&2; exit 1; }
  for step in $steps; do
    "$tell_watchers" "step $step"
    "${prefix}_$step"
  done
}
