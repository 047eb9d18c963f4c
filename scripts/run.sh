#!/usr/bin/env bash
# Sets up the machine, builds the program and opens its window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_lib.sh"

build="$root/build"
build_preset release "$build" -- orbit_exe

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: there is no display here; running the window on a virtual X display (Xvfb) instead." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/orbit" "$@"
fi
exec "$build/bin/orbit" "$@"
