#!/usr/bin/env bash
# Sets up the machine, builds the program and opens its window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
bash "$here/setup.sh"

build="$root/build"
cmake -S "$root" --preset release -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target orbit_exe

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: there is no display here; running the window on a virtual X display (Xvfb) instead." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/orbit" "$@"
fi
exec "$build/bin/orbit" "$@"
