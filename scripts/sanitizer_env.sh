# The sanitizers' settings of a checked run (test.sh, soak.sh); sourced, not run. Any report of
# AddressSanitizer (exit code 23), UndefinedBehaviorSanitizer or LeakSanitizer fails the run, but
# for the leaks of other libraries that tests/lsan.supp names. Settings already in the environment
# come after these, so they win.
sanitizer_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$sanitizer_root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset sanitizer_root
