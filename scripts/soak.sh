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

source "$root/scripts/sanitizer_env.sh"
"$build/bin/orbit_soak" --ticks "$ticks"
