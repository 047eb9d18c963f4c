# The start-up rows of the benchmarks (first_dot.sh, windows.sh), sourced by them: the time from
# exec to the first red dot on the screen, measured from outside by orbit_first_dot_probe, which
# starts the program and watches the pixels of the X screen in DISPLAY (bench/FirstDotProbe.cpp).
#   first_dot_once <probe> <folder> <label> <command...>: one start of the command, its figures
#     (or "failed") appended to <folder>/<label>.first-dot; the caller takes the programs it
#     compares in turn, so that a load that comes and goes falls on each alike.
#   first_dot_row <folder> <label> <platform> <program>: one row of the table below, from the
#     figures gathered for the label: the starts, the median time until the screen first showed
#     anything of the program, and the median, least and most time to the first red dot.
#   first_dot_header: the table's heading.
first_dot_once() {
  local probe="$1" folder="$2" label="$3"
  shift 3
  local line
  line="$("$probe" --timeout 20 -- "$@" 2>/dev/null | grep '^map_ms=' || true)"
  echo "${line:-failed}" >>"$folder/$label.first-dot"
}
first_dot_header() {
  printf "%-18s %-26s %6s %7s %8s %7s %7s %6s\n" platform program starts shown "1st dot" \
    least most failed
  printf "%-18s %-26s %6s %7s %8s %7s %7s %6s\n" "" "" "" ms ms ms ms ""
}
first_dot_row() {
  local folder="$1" label="$2" platform="$3" program="$4" file="$1/$2.first-dot"
  awk -v platform="$platform" -v program="$program" '
    function value(key,   i, kv) {
      for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) return kv[2] }
      return ""
    }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^failed/ || value("first_dot_ms") < 0 { ++failed; next }
    { ++n; dot[n] = value("first_dot_ms") + 0; shown[n] = value("shown_ms") + 0
      if (n == 1 || dot[n] < least) least = dot[n]
      if (n == 1 || dot[n] > most) most = dot[n] }
    END {
      if (n == 0) { printf "%-18s %-26s %6d %7s %8s %7s %7s %6d\n", platform, program, 0, "-", "-", "-", "-", failed; exit }
      printf "%-18s %-26s %6d %7.1f %8.1f %7.1f %7.1f %6d\n", platform, program, n, median(shown, n),
        median(dot, n), least, most, failed
    }' "$file"
}
