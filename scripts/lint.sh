#!/usr/bin/env bash
# Checks the sources against the project's style and checks: every C++ file formatted as
# .clang-format says, and clang-tidy's checks of .clang-tidy clean on every file of a build's
# compilation database. Usage: scripts/lint.sh [build-dir] (default: the clang build, configured
# and built here when it is missing; clang-tidy needs the generated files of a build).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
bash "$here/setup.sh"
cd "$root"

# A backend sees the layer only through its contract: Backend.h, Events.h and Graphics.h, the
# rules every backend carries out (DesktopScale.h, MessageText.h, ApplicationTitle.h), and the
# run-time library; it includes no other header of the layer, nor the program's own.
echo "lint: the headers the backends include"
if grep -rnE '^\s*#\s*include\s*["<](components/|ui/|app/|orbit/)' backends \
  | grep -vE '"components/(Backend|Events|Graphics|DesktopScale|MessageText|ApplicationTitle)\.h"'; then
  echo "lint: a backend includes a header of the layer beyond its contract" >&2
  exit 1
fi

# The project's own C++ files: everything but build folders.
mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print | sort)
echo "lint: clang-format on ${#files[@]} files"
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "lint: files differ from the style; clang-format -i FILE formats them" >&2
  exit 1
fi

build="${1:-$root/build-clang}"
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset clang -B "$build" >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
fi
# Every translation unit of the source tree through clang-tidy; none of the build folders (their
# generated sources, and the source that the include boundary's check expects not to compile).
source_regex="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(?!build)"
echo "lint: clang-tidy"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$source_regex" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 'warning:|error:' >&2 || tail -30 "$log" >&2
  echo "lint: clang-tidy found problems" >&2
  exit 1
fi
echo "lint: clean"
