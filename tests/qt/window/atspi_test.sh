#!/usr/bin/env bash
# Assistive technology drives the program over the accessibility bus (AT-SPI), as a screen reader
# or voice control does: the names of the field and the slider, the button's action (each press one
# click), a slider value (brought into its range) and a field text set over the bus reaching the
# program's handlers, both refused while the animation runs, the answer to a call that brings
# the error box coming before the box, and a long text read back whole. The program runs in a real X window under Xvfb, on a session bus of its own.
#
#   atspi_test.sh <orbit> <x_close_request>
#
# Exits 77 (skipped) when Xvfb, the session bus or the accessibility bus are missing, or with
# ORBIT_OFFSCREEN_ONLY=1.
set -euo pipefail
orbit=$1 close_request=$2

if [ "${ORBIT_OFFSCREEN_ONLY:-}" = 1 ]; then
  echo "SKIPPED: ORBIT_OFFSCREEN_ONLY=1, no display server is started"
  exit 77
fi
for t in Xvfb xdotool xwininfo dbus-run-session gdbus; do
  command -v "$t" >/dev/null || { echo "missing $t: scripts/setup.sh installs it"; exit 77; }
done
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
  { echo "missing the accessibility bus (at-spi2-core)"; exit 77; }

# A session bus of our own, which starts the accessibility bus on demand. The bus's launcher puts
# its socket in the runtime folder of the session's environment: a private one, made before the
# session starts, or tests run side by side would share one accessibility bus and reach each
# other's program.
if [ -z "${ORBIT_ATSPI_SESSION:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR ORBIT_ATSPI_SESSION=1
  exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xvfb_pid="" orbit_pid=""
cleanup_vars="orbit_pid xvfb_pid"
source "$here/../../support/window_test_lib.sh"
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT

start_xvfb -screen 0 1600x1000x24
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_FONT_DPI || true

bus=$(gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress |
  sed "s/^('\(.*\)',)$/\1/")
[ -n "$bus" ] || fail "no accessibility bus"

"$orbit" >"$work/orbit.log" 2>&1 &
orbit_pid=$!
find_window Form1
window=$id

# One call on the accessibility bus to the program's object at a path.
app=""
call() {
  local path=$1 method=$2
  shift 2
  gdbus call --address "$bus" -d "$app" -o "$path" -m "$method" -- "$@"
}
property() { call "$1" org.freedesktop.DBus.Properties.Get "$2" "$3"; }
name() { property "$1" org.a11y.atspi.Accessible Name | sed "s/^(<'\(.*\)'>,)$/\1/"; }
role() { call "$1" org.a11y.atspi.Accessible.GetRoleName | sed "s/^('\(.*\)',)$/\1/"; }
paths() { grep -o "/org/a11y/atspi/accessible/[^']*" || true; }

# The program registers with the accessibility registry.
registered() {
  gdbus call --address "$bus" -d org.a11y.atspi.Registry -o /org/a11y/atspi/accessible/root \
    -m org.a11y.atspi.Accessible.GetChildren | grep -q "accessible/root"
}
wait_until registered || fail "the program did not register on the accessibility bus"
app=$(gdbus call --address "$bus" -d org.a11y.atspi.Registry -o /org/a11y/atspi/accessible/root \
  -m org.a11y.atspi.Accessible.GetChildren | grep -o "'[:.0-9]*'" | head -n1 | tr -d "'")
[ "$(name /org/a11y/atspi/accessible/root)" = orbit ] || fail "the application is not named orbit"

# The controls as a screen reader finds them: walking the tree from the application.
field="" slider="" button="" labels=()
queue=(/org/a11y/atspi/accessible/root)
while [ ${#queue[@]} -gt 0 ]; do
  path=${queue[0]}
  queue=("${queue[@]:1}")
  case $(role "$path") in
    text) field=$path ;;
    slider) slider=$path ;;
    "push button") button=$path ;;
    label) labels+=("$path") ;;
  esac
  while read -r child; do queue+=("$child"); done < <(call "$path" org.a11y.atspi.Accessible.GetChildren | paths)
done
[ -n "$field" ] && [ -n "$slider" ] && [ -n "$button" ] && [ ${#labels[@]} -eq 2 ] ||
  fail "the field, the slider, the button and two labels are not all in the tree"

label_named() {
  local l
  for l in "${labels[@]}"; do
    case $(name "$l") in "$1"*) echo "$l" ;; esac
  done
}
radius_label=$(label_named Radius:=)
speed_label=$(label_named Speed:=)
value() { property "$slider" org.a11y.atspi.Value CurrentValue | sed 's/^(<\(.*\)>,)$/\1/'; }
text() { call "$field" org.a11y.atspi.Text.GetText 0 -1 | sed "s/^('\(.*\)',)$/\1/"; }
set_value() { call "$slider" org.freedesktop.DBus.Properties.Set org.a11y.atspi.Value CurrentValue "<$1>" >/dev/null; }
set_text() { call "$field" org.a11y.atspi.EditableText.SetTextContents "$1" >/dev/null; }
expect() { [ "$2" = "$3" ] || fail "$1: '$2', not '$3'"; }

expect "the field's name" "$(name "$field")" "Radius:=100"
expect "the slider's name" "$(name "$slider")" "Speed:=45"
expect "the button's name" "$(name "$button")" "Stop"
echo "ok: the field and the slider are named by their labels, the button by its caption"

# Running: the field and the slider are disabled and refuse what is set on them.
set_value 90.0
set_text 150
expect "the slider while running" "$(value)" "45.0"
expect "the field while running" "$(text)" "100"
expect "the speed label while running" "$(name "$speed_label")" "Speed:=45"
expect "the radius label while running" "$(name "$radius_label")" "Radius:=100"
echo "ok: while the dot runs, the slider keeps 45 and the field 100"

# The button's action stops the animation; then both take what is set on them.
call "$button" org.a11y.atspi.Action.DoAction 0 >/dev/null
wait_until sh -c "[ \"\$(gdbus call --address '$bus' -d '$app' -o '$button' -m org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name)\" = \"(<'Start'>,)\" ]" ||
  fail "the button's action did not stop the animation"
set_value 90.0
expect "the speed label" "$(name "$speed_label")" "Speed:=90"
expect "the slider's name" "$(name "$slider")" "Speed:=90"
set_text 150
expect "the radius label" "$(name "$radius_label")" "Radius:=150"
expect "the field's name" "$(name "$field")" "Radius:=150"
echo "ok: stopped, a slider value and a field text set over the bus reach the handlers"
set_text 99999
clamped=$(text)
[ "$clamped" -lt 99999 ] || fail "the radius was not clamped: $clamped"
expect "the radius label after the clamp" "$(name "$radius_label")" "Radius:=$clamped"
echo "ok: a radius too large is clamped to $clamped, and the label shows it"

# Values beyond the slider's range go to that end, whatever a conversion to 32 bits would make
# of them; not a number is refused.
for case in 3e9:90 2147483648.0:90 inf:90 -3e9:1 -2147483649.0:1 -inf:1 nan:1; do
  set_value "${case%%:*}"
  expect "the slider after $case" "$(value)" "${case##*:}.0"
  expect "the speed label after $case" "$(name "$speed_label")" "Speed:=${case##*:}"
done
set_value 45.0
echo "ok: slider values beyond either end go to that end, and not a number is refused"

# Presses of the button in a row, as fast as the bus takes them: one click each.
for _ in 1 2 3; do call "$button" org.a11y.atspi.Action.DoAction 0 >/dev/null; done
expect "the button after three presses" "$(name "$button")" "Stop"
call "$button" org.a11y.atspi.Action.DoAction 0 >/dev/null
expect "the button after four presses" "$(name "$button")" "Start"
echo "ok: each press of the button is one click"

# A text that is no integer: the call is answered at once, then the error box opens; while it is
# open the program answers queries.
gdbus call --address "$bus" -d "$app" -o "$field" -m org.a11y.atspi.EditableText.SetTextContents \
  --timeout 2 -- 12a >/dev/null || fail "setting a text that is no integer got no answer"
# The box is the program's shown top-level window captioned with the application title. Only a
# top-level one: Qt names the program's native child windows (the drawing area's own X window)
# after the application too.
error_box() {
  local w
  for w in $(xdotool search --pid "$orbit_pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = orbit ] || continue
    xwininfo -id "$w" -tree | grep -q 'Parent window id: .*(the root window)' || continue
    xwininfo -id "$w" | grep -q IsViewable && echo "$w" && return 0
  done
  return 1
}
wait_until error_box || fail "no error box"
box=$(error_box)
answer=$(gdbus call --address "$bus" -d "$app" -o "$button" -m org.freedesktop.DBus.Properties.Get \
  --timeout 2 -- org.a11y.atspi.Accessible Name) || fail "no answer while the error box is open"
expect "the button's name while the box is open" "$answer" "(<'Start'>,)"
# Closed by its close button, which is its OK.
"$close_request" "$box" || fail "could not close the error box"
wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" ||
  fail "the box stayed open: $(xwininfo -id "$box" 2>&1 | grep -E 'xwininfo:|Map State');" \
    "the program's shown windows: $(for w in $(xdotool search --onlyvisible --pid "$orbit_pid" \
      --name . 2>/dev/null); do printf '%s "%s"; ' "$w" "$(xdotool getwindowname "$w")"; done)"
expect "the field after the error" "$(text)" "12a"
expect "the radius label after the error" "$(name "$radius_label")" "Radius:=$clamped"
echo "ok: a text that is no integer is answered at once, then brings the error box, during which"
echo "    the program answers; the field keeps the text, the label the radius"

# A long text (a radius with 40,000 leading zeros), set over the bus and read back over it: all of
# it, not the part of it that the field lays out.
long="$(head -c 40000 /dev/zero | tr '\0' 0)7"
set_text "$long"
expect "the radius label after a long text" "$(name "$radius_label")" "Radius:=$long"
count=$(property "$field" org.a11y.atspi.Text CharacterCount | sed 's/^(<\(.*\)>,)$/\1/')
expect "the long text's length read over the bus" "$count" 40001
read_back=$(text)
[ "$read_back" = "$long" ] || fail "the long text read over the bus is ${#read_back} characters, not all 40001"
echo "ok: a text of 40,001 characters set over the bus is read back whole"

close_and_expect_exit_0
