#!/usr/bin/env bash
# Long monkey sessions at the windows: the monkey test of halvane_gui_tests,
# once per seed, each for the given number of steps, under the offscreen
# platform. Builds the test program first (incrementally) in BUILD_DIR
# (default build/). Prints each seed's summary, and for a failing seed its
# report and the line that replays it; the whole report of each failing seed
# is kept in $BUILD_DIR/monkey/. Exits non-zero when any seed fails.
#   scripts/monkey.sh [seeds (20)] [steps per seed (5000)] [first seed (1)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-20}
steps=${2:-5000}
first=${3:-1}
for number in "$seeds" "$steps" "$first"; do
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [seeds] [steps per seed] [first seed]" >&2
    exit 2
  fi
done

build=$(BUILD_DIR="${BUILD_DIR:-$root/build}" "$root/scripts/configure.sh")
cmake --build "$build" --target halvane_gui_tests -- --no-print-directory -s
tests="$build/tests/halvane_gui_tests"
reports="$build/monkey"
mkdir -p "$reports"

export QT_QPA_PLATFORM=offscreen
failed=()
start=$SECONDS
for ((seed = first; seed < first + seeds; seed++)); do
  report="$reports/seed-$seed.log"
  if HALVANE_MONKEY_SEED=$seed HALVANE_MONKEY_STEPS=$steps \
    "$tests" --gtest_filter='MonkeyGuiTest.*' --gtest_brief=1 >"$report" 2>&1; then
    grep '^monkey:' "$report" || true
    rm -f "$report"
  else
    failed+=("$seed")
    echo "seed $seed FAILED (whole report: $report)"
    grep -v 'This plugin does not support' "$report" | grep -A40 -m1 'Failure' || tail -40 "$report"
    if ! grep -m1 '^replay:' "$report"; then
      # It crashed or was killed: the session again, action by action, to
      # name the last one.
      HALVANE_MONKEY_SEED=$seed HALVANE_MONKEY_STEPS=$steps HALVANE_MONKEY_VERBOSE=1 \
        "$tests" --gtest_filter='MonkeyGuiTest.*' >"$report.verbose" 2>&1 || true
      echo "last actions before it ended:"
      grep "^seed $seed step" "$report.verbose" | tail -5 || true
    fi
  fi
done
echo "$seeds seeds x $steps steps in $((SECONDS - start)) s; failed: ${failed[*]:-none}"
[[ ${#failed[@]} -eq 0 ]]
