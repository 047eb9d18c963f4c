#!/usr/bin/env bash
# The long soak run: the real program on the simulation backend under AddressSanitizer and
# UndefinedBehaviorSanitizer, ten million ticks with stops, starts, speed and radius changes in
# between, every tick checked. Usage: scripts/soak.sh [ticks] (default 10000000; CTest runs a
# short share of it). ORBIT_BUILD_DIR picks the build directory (default: the test build).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_lib.sh"
ticks="${1:-10000000}"

build="${ORBIT_BUILD_DIR:-$root/build-test}"
build_preset sanitizers "$build" -- orbit_soak

export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$build/bin/orbit_soak" --ticks "$ticks"
