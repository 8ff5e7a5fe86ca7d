#!/usr/bin/env bash
# Times whole runs of `halvane-calc --format json` (the old wide-band design,
# the start state) against a C++ program that prints one line, alternating
# the two in the same hyperfine runs.
# Usage: bench/cli.sh [rounds]   (BUILD_DIR overrides build-release/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
"$root/scripts/deps.sh" --bench
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target halvane-calc halvane_one_line -j"$(nproc)" -- -s

calc=$build/halvane-calc
floor=$build/bench/halvane_one_line
"$calc" --format json | jq -e '.design == "old-wide-band"' >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < rounds; i++)); do
  if ! hyperfine -N --warmup 20 --runs 200 --export-json "$out/$i.json" \
    "$floor" "$calc --format json" >/dev/null 2>"$out/hyperfine.log"; then
    cat "$out/hyperfine.log" >&2
    exit 1
  fi
done
jq -s '[.[].results[]] | group_by(.command) | map({command: .[0].command,
       mean_ms: ([.[].times[]] | add / length * 1000),
       median_ms: ([.[].times[]] | sort | .[length / 2 | floor] * 1000)})' "$out"/*.json \
  >"$out/summary.json"
python3 - "$out/summary.json" <<'PY'
import json, sys
rows = {("calc" if "halvane-calc" in r["command"] else "floor"): r for r in json.load(open(sys.argv[1]))}
calc, floor = rows["calc"], rows["floor"]
print(f"halvane-calc --format json: mean {calc['mean_ms']:.3f} ms, median {calc['median_ms']:.3f} ms")
print(f"one-line C++ program:       mean {floor['mean_ms']:.3f} ms, median {floor['median_ms']:.3f} ms")
print(f"ratio of means {calc['mean_ms'] / floor['mean_ms']:.2f}, "
      f"of medians {calc['median_ms'] / floor['median_ms']:.2f} (target <= 1.2)")
PY
