#!/usr/bin/env bash
# The Windows program under Wine at the screen densities 96, 120, 144 and 192 dpi (Wine's
# LogPixels setting, HKCU\Control Panel\Desktop), each on a fresh Wine session on one Xvfb
# display: the window's outer size and position, its controls' bounds against those at 96 dpi,
# and pictures of its client area at device resolution with both dots counted pixel by pixel.
# Below 144 dpi nothing is scaled (700 x 559 at 616,141, the controls laid out for the density);
# at 144 and 192 the whole window is scaled by 1.5 and 2 (the program sees 96 dpi): its controls
# are those its font measures at 96 or at 120 dpi, times the factor.
# Exits 77 when a tool is missing.
#
#   wine_scale_test.sh <wine_run.sh> <prefix> <orbit.exe> <win32_window_tool.exe>
#                      <picture_check.exe>
#
# The prefix must be this test's own (tests/support/with_wine_on_xvfb.sh says why).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
test_name="Windows window under Wine at four densities"
source "$here/wine_program_test_lib.sh"
require_tools Xvfb xdotool import wineserver
# Room for the window at 2: 1400 x 1118 at 1232,282.
start_wine_session "$wine_run" "$prefix" 2800x1600x24
# A control's rectangle in the client area's coordinates: left top right bottom.
client_rect() {
  local cx cy l t r b
  read -r cx cy _ _ <<<"$(tool client)"
  read -r l t r b <<<"$(tool rect "$1" 0)"
  echo "$((l - cx)) $((t - cy)) $((r - cx)) $((b - cy))"
}
# A rectangle times a factor, each edge to the nearest pixel (halves upwards), as the backend
# places the controls of a scaled window.
times() {
  awk -v f="$1" 'function floor(v) { return v == int(v) || v >= 0 ? int(v) : int(v) - 1 }
    { for (i = 2; i <= NF; ++i) printf "%s%d", (i > 2 ? " " : ""), floor($i * f + 0.5); print "" }' \
    <<<"x $2"
}
# A picture of the client area checked for the dots at a factor; the line is then in $line.
# A picture taken between a tick's erase and its red dot shows no red dot, one where the dots
# meet cannot count them: only those are taken again, a bounded number of times.
line=""
dots() {
  local factor="$1" attempt x y w h
  for attempt in $(seq 20); do
    read -r x y w h <<<"$(tool client)"
    import -window root -crop "${w}x${h}+${x}+${y}" -depth 8 "$work/dots.ppm"
    if line="$(picture_check dots "$work/dots.ppm" "$factor")"; then return 0; fi
    [[ "$line" == *"no red dot"* || "$line" == *"dots meet"* ]] || break
  done
  fail "$dpi dpi: $line"
}

declare -A panel96 panel120
controls="OrbitPanel Button Edit msctls_trackbar32"
# At 144 and 192 the program sees 96 dpi, its font the 96 dpi one, and lays itself out by what
# that font measures on this system, which is what it measured at 96 dpi (a scalable font) or at
# 120 (a raster face: the system holds the set made for 120 dpi from that density on, as Wine's
# MS Sans Serif does); at 192 the same as at 144.
basis=""
for dpi in 96 120 144 192; do
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine "$orbit" >"$work/orbit.log" 2>&1 &
  orbit_pid=$!
  wait_until xdotool search --name '^Form1$' || fail "$dpi dpi: no window Form1"
  wait_until tool client || fail "$dpi dpi: Form1 has no client area"
  case "$dpi" in
    144) factor=1.5 ;;
    192) factor=2 ;;
    *) factor=1 ;;
  esac
  # The outer bounds: the stored 616,141 and 700 x 559 times the factor.
  want="$(times "$factor" "616 141 1316 700")"
  got="$(tool window)"
  [ "$got" = "$want" ] || fail "$dpi dpi: Form1's outer rectangle is '$got', not '$want'"
  dots "$factor"
  echo "ok: $dpi dpi: Form1 at ${want// /,} (left,top,right,bottom), dots $line"
  for control in $controls; do
    got="$(client_rect "$control")"
    case "$dpi" in
      96) panel96[$control]="$got" ;;
      120)
        # The density step lays the controls out for 120 dpi: not the 96 dpi bounds.
        [ "$got" != "${panel96[$control]}" ] ||
          fail "120 dpi: $control has the 96 dpi bounds $got: the density step did not run"
        panel120[$control]="$got"
        ;;
      *)
        found=""
        for layout in 96 120; do
          [ -z "$basis" ] || [ "$basis" = "$layout" ] || continue
          if [ "$layout" = 96 ]; then rect="${panel96[$control]}"; else rect="${panel120[$control]}"; fi
          [ "$got" = "$(times "$factor" "$rect")" ] && found="$layout"
        done
        [ -n "$found" ] ||
          fail "$dpi dpi: $control at '$got', not the ${basis:-96 or 120} dpi bounds times $factor (96: '${panel96[$control]}', 120: '${panel120[$control]}')"
        basis="$found"
        ;;
    esac
  done
  case "$dpi" in
    96) echo "ok: 96 dpi: panel at ${panel96[OrbitPanel]}" ;;
    120) echo "ok: 120 dpi: nothing scaled, the controls laid out for 120 dpi (panel at $(client_rect OrbitPanel))" ;;
    *) echo "ok: $dpi dpi: the panel, button, field and slider are the ones the $basis dpi font measure gives, times $factor" ;;
  esac
  [ -z "${ORBIT_SCALE_PICTURES:-}" ] || import -window root "$ORBIT_SCALE_PICTURES/orbit-$dpi-dpi.png"
  tool close
  code=0
  wait "$orbit_pid" || code=$?
  orbit_pid=""
  [ "$code" -eq 0 ] || fail "$dpi dpi: exit code $code after the close button"
done
