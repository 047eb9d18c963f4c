#!/usr/bin/env bash
# Every test of the build folder has a name one can read and type: letters, digits and . _ / -
# only, and no parameterised case named by its bare index (a suite without a name generator).
#
#   test_names_check.sh <ctest> <build folder>
set -euo pipefail
ctest=$1 build=$2
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
count=$(grep -c . <<<"$names" || true)
[ "$count" -gt 0 ] || { echo "FAILED: ctest lists no tests in $build"; exit 1; }
bad=$(grep -v -E '^[A-Za-z0-9_./-]+$' <<<"$names" || true)
indexed=$(grep -E '/[0-9]+$' <<<"$names" || true)
if [ -n "$bad" ] || [ -n "$indexed" ]; then
  [ -z "$bad" ] || { echo "FAILED: names with other characters:"; echo "$bad" | head -20; }
  [ -z "$indexed" ] || { echo "FAILED: cases named by their index:"; echo "$indexed" | head -20; }
  exit 1
fi
echo "ok: $count test names, all readable"
