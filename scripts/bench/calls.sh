# The cost of one tick and one paint on the simulation backend and on the Qt backend's screen
# image (Google Benchmark): runs them, and prints their table (sourced by scripts/bench.sh).
echo "bench: per-call costs" >&2
"$bin/bench_sim" --benchmark_format=csv --benchmark_min_time=0.5 >"$out/sim.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$bin/bench_qt_canvas" --benchmark_format=csv \
  --benchmark_min_time=0.5 >"$out/qt.csv" 2>/dev/null

cost() {  # name of a Google Benchmark row -> its CPU time per call in microseconds
  awk -F, -v n="\"$2\"" '$1 == n {
    t = $4; u = $5; gsub(/"/, "", u)
    if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000
    printf "%.2f", t }' "$1"
}
echo
echo "Per call, CPU time in microseconds       simulation   Qt image (offscreen)"
printf "  %-38s %10s   %10s\n" "one tick (clock to handler)" "$(cost "$out/sim.csv" BM_SimTick)" "-"
printf "  %-38s %10s   %10s\n" "one tick (handler, drawing only)" \
  "$(cost "$out/sim.csv" BM_SimTickHandler)" "$(cost "$out/qt.csv" BM_QtTickDraw)"
printf "  %-38s %10s   %10s\n" "one tick and the loop's showing pass" "-" \
  "$(cost "$out/qt.csv" BM_QtTickAndShow)"
printf "  %-38s %10s   %10s\n" "one paint of the dot's square" "$(cost "$out/sim.csv" BM_SimPaintDot)" \
  "$(cost "$out/qt.csv" BM_QtPaintDot)"
printf "  %-38s %10s   %10s\n" "one paint of the whole window" \
  "$(cost "$out/sim.csv" BM_SimPaintWindow)" "$(cost "$out/qt.csv" BM_QtPaintWindow)"
