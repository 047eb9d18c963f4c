# The start-up of the program's runs (program.sh's rows at the default speed): ms from exec to
# main(), to the backend, to FormCreate, to the loop and to the first red dot (sourced by
# scripts/bench.sh).
echo
echo "Start-up at the default speed, ms from exec:     main()  Qt side  FormCreate  loop  1st dot"
echo "(the loop starts once the window is shown; the first tick comes one interval, 22 ms, after"
echo "FormCreate started the timer)"
for row in "${rows[@]}"; do
  IFS='|' read -r label speed line <<<"$row"
  [[ "$line" == real* || "$speed" != 45 ]] && continue
  printf "  %-44s %7s %8s %11s %5s %8s\n" "$label" "$(field main_ms "$line")" \
    "$(field backend_ms "$line")" "$(field timer_ms "$line")" "$(field loop_ms "$line")" \
    "$(field first_dot_ms "$line")"
done
