#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for a bounded time, starting from the committed seed corpus. Any finding (crash, sanitizer
# report, leak, broken check, timeout, out of memory) fails the run and leaves its input under the
# work folder. Usage: scripts/fuzz.sh [seconds-per-target] (default 15; three targets).
# ORBIT_FUZZ_SEED fixes libFuzzer's seed. ORBIT_FUZZ_BUILD picks the build directory (default:
# build-fuzz in the source tree).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_lib.sh"
seconds="${1:-15}"

build="${ORBIT_FUZZ_BUILD:-$root/build-fuzz}"
targets=(strtoint description radius_field)
build_preset fuzz "$build" -DORBIT_WERROR="${ORBIT_WERROR:-OFF}" -- "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
work="$build/fuzz-run"
rm -rf "$work"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$work/$t/")
  [ -f "$root/fuzz/$t.dict" ] && options+=(-dict="$root/fuzz/$t.dict")
  # A fixed seed (ORBIT_FUZZ_SEED) makes a run repeatable: CI explores the same inputs each time.
  [ -n "${ORBIT_FUZZ_SEED:-}" ] && options+=(-seed="$ORBIT_FUZZ_SEED")
  echo "fuzz: $t for $seconds s"
  # New inputs go to the work corpus; the committed seeds are read only.
  if "$build/bin/fuzz_$t" "${options[@]}" "$work/$t/corpus" "$root/fuzz/corpus/$t" \
      >"$work/$t/log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
      "$work/$t/log" | sed "s/^/fuzz: $t: /"
  else
    failed+=("$t")
    echo "fuzz: $t: FINDING" >&2
    grep -E -A2 'ERROR|runtime error|description reader:|radius field:|StrToInt:|^SUMMARY' \
      "$work/$t/log" | head -30 >&2 || tail -40 "$work/$t/log" >&2
    ls "$work/$t/" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|fuzz: input: $work/$t/|" >&2 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no findings"
