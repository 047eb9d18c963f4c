#!/usr/bin/env bash
# Checks every .exe of a Windows build folder: it may import Windows' own DLLs only, so that it
# runs on a bare Windows with nothing of ours beside it. Prints each executable's size as built and
# stripped, and its DLLs.
#
#   bash scripts/check_windows_imports.sh [build folder]     (build-windows by default)
#
# Allowed: the system DLLs the Windows backend is written against (kernel32, user32, gdi32,
# comctl32; oleacc with ole32 and oleaut32, Active Accessibility and the COM it builds on, for the
# controls' accessible names) and the C run-time that comes with Windows (msvcrt.dll, or ucrtbase.dll with its
# api-ms-win-crt-* sets). Anything else fails: the toolchain's own libstdc++-6, libgcc_s_seh-1 or
# libwinpthread-1 first of all, and any other system DLL until it is added here with its reason.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-windows}"
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
command -v "$objdump" >/dev/null || {
  echo "check_windows_imports: $objdump is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
}

allowed='^(kernel32|user32|gdi32|comctl32|oleacc|ole32|oleaut32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'

# Not Wine's own programs: every Wine prefix in the folder (the tests', and the copy a test run on
# a display makes for itself and removes again while others run) keeps them in its drive_c.
mapfile -t executables < <(find "$build" -name '*.exe' -type f -not -path '*/drive_c/*' \
  -not -path '*/CMakeFiles/*' | sort)
if [ ${#executables[@]} -eq 0 ]; then
  echo "check_windows_imports: no .exe in $build (build the windows preset first)" >&2
  exit 1
fi

stripped="$(mktemp)"
trap 'rm -f "$stripped"' EXIT
failures=0
printf '%-40s %12s %12s  %s\n' executable bytes stripped DLLs
for exe in "${executables[@]}"; do
  mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
  if [ ${#dlls[@]} -eq 0 ]; then
    echo "FAILED: $exe: no import table found" >&2
    failures=$((failures + 1))
  fi
  for dll in "${dlls[@]}"; do
    if ! [[ "${dll,,}" =~ $allowed ]]; then
      echo "FAILED: ${exe#"$build"/} imports $dll, which is not one of Windows' own DLLs" >&2
      failures=$((failures + 1))
    fi
  done
  "$strip" -o "$stripped" "$exe"
  printf '%-40s %12d %12d  %s\n' "${exe#"$build"/}" "$(stat -c %s "$exe")" \
    "$(stat -c %s "$stripped")" "${dlls[*],,}"
done
if [ $failures -gt 0 ]; then
  echo "check_windows_imports: $failures import(s) beyond Windows' own DLLs" >&2
  exit 1
fi
echo "ok: ${#executables[@]} executables import Windows' own DLLs only"
