#!/usr/bin/env bash
# Times the program's start against a bare one-label Qt program, in rounds
# that alternate the two, and measures the peak memory of each.
# Usage: bench/start.sh [rounds]   (runs under Xvfb when there is no display)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-10}
"$root/scripts/deps.sh" --bench
build=$root/build-release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target halvane_start_bench halvane_bare_start -j"$(nproc)" -- -s

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  exec xvfb-run -a "$0" "$@"
fi

app=$build/bench/halvane_start_bench
bare=$build/bench/halvane_bare_start
out=$(mktemp -d)
for ((i = 0; i < rounds; i++)); do
  hyperfine -N --warmup 1 --runs 5 --export-json "$out/$i.json" "$bare" "$app" >/dev/null
done
jq -s '[.[].results[]] | group_by(.command) | map({command: .[0].command,
       mean_ms: ([.[].times[]] | add / length * 1000)})' "$out"/*.json | tee "$out/summary.json"
python3 - "$out/summary.json" <<'PY'
import json, sys
rows = {r["command"].rsplit("/", 1)[-1]: r["mean_ms"] for r in json.load(open(sys.argv[1]))}
print(f"start: halvane {rows['halvane_start_bench']:.1f} ms, bare {rows['halvane_bare_start']:.1f} ms, "
      f"ratio {rows['halvane_start_bench'] / rows['halvane_bare_start']:.2f} (target <= 1.2)")
PY
peak() { /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n 1; }
app_kb=$(peak "$app"); bare_kb=$(peak "$bare")
echo "peak memory: halvane ${app_kb} KiB, bare ${bare_kb} KiB, difference $(( (app_kb - bare_kb) / 1024 )) MiB (target <= 8)"
