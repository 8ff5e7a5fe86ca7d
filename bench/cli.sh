#!/usr/bin/env bash
# Times whole runs of `halvane-calc --format json` (the old wide-band design,
# the start state) against a C++ program that prints one line. The two run in
# alternating pairs, so that a machine whose speed drifts over the minutes
# weighs on both alike; the figure is the median of the pairs' ratios, the
# median of the rounds'.
# Usage: bench/cli.sh [rounds]   (BUILD_DIR overrides build-release/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target halvane-calc halvane_one_line halvane_alternate -j"$(nproc)" -- -s

calc=$build/halvane-calc
floor=$build/bench/halvane_one_line
"$calc" --format json | grep -q '"design": "old-wide-band"'
ratios=()
for ((i = 0; i < rounds; i++)); do
  line=$("$build/bench/halvane_alternate" 500 20 "$floor" "$calc --format json" | sed -n 2p)
  echo "$line"
  ratios+=("$(awk '{print $4}' <<<"$line")")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk -v n="${#ratios[@]}" \
  '{r[NR] = $1} END {m = r[int((n + 1) / 2)]; printf "median ratio %.3f (target <= 1.2): %s\n", m, m <= 1.2 ? "met" : "NOT met"}'
