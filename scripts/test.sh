#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Extra arguments go to ctest (for example -R Orbit).
# ORBIT_PRESET picks another configuration of CMakePresets.json with tests (debug, clang, windows,
# arm64: for that one the set-up installs the arm64 build's packages too);
# ORBIT_WERROR=ON turns compiler warnings into errors.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
preset="${ORBIT_PRESET:-sanitizers}"
if [ "$preset" = arm64 ]; then
  bash "$here/setup.sh" arm64
else
  bash "$here/setup.sh"
fi

cd "$root"
cmake --preset "$preset" -DORBIT_WERROR="${ORBIT_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"

# Any sanitizer report fails the run; the Qt tests run on Qt's offscreen platform.
source "$here/sanitizer_env.sh"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY || true
ctest --preset "$preset" --parallel "$(nproc)" "$@"
