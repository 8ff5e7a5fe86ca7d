#!/usr/bin/env bash
# Times 21-point predictions with nec2c (halvane-calc --predict) and measures
# the peak memory of the largest process (/usr/bin/time): a 12-director design
# with the tube boom and a 90-director design without the boom, with the
# default 24-sided loops, the targets being 15 s and 60 s on a 2-core machine. With --slow it also runs the
# 90-director design with the tube boom at one frequency (minutes, and close to
# a gigabyte) and prints the estimate halvane-calc gives for 21.
# Usage: bench/nec.sh [--slow] [rounds]   (BUILD_DIR overrides build-release/;
#        CALC=path/to/halvane-calc measures that one instead of building)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
slow=0
if [[ "${1:-}" == "--slow" ]]; then
  slow=1
  shift
fi
rounds=${1:-3}
"$root/scripts/deps.sh" --bench
calc=${CALC:-}
if [[ -z "$calc" ]]; then
  build=${BUILD_DIR:-$root/build-release}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVANE_TESTS=OFF >/dev/null
  cmake --build "$build" --target halvane-calc -j"$(nproc)" -- -s
  calc=$build/halvane-calc
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "nec2c $(nec2c -v 2>&1 | tr -d '\n' | sed 's/^nec2c *//'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
# One prediction: wall, user and system seconds, peak memory of the largest
# process (halvane-calc or one nec2c), and the gain at the peak as a sanity
# check that it ran.
measure() {
  local label=$1
  shift
  local best=""
  for ((i = 0; i < rounds; i++)); do
    /usr/bin/time -f "%e %U %S %M" -o "$out/time" "$calc" "$@" --predict --format json \
      >"$out/json" 2>"$out/err"
    read -r wall user system kilobytes <"$out/time"
    if [[ -z "$best" ]] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN{exit !(a < b)}'; then
      best="$wall $user $system $kilobytes"
    fi
  done
  read -r wall user system kilobytes <<<"$best"
  local points peak
  points=$(jq '.points | length' "$out/json")
  peak=$(jq '.peak.gainDbi' "$out/json")
  printf '%-44s %2d points  best of %d: %6.2f s wall, %6.2f s CPU, %4d MB peak  (peak gain %s dBi)\n' \
    "$label" "$points" "$rounds" "$wall" "$(awk -v u="$user" -v s="$system" 'BEGIN{print u+s}')" \
    $((kilobytes / 1024)) "$peak"
}

measure "new narrow-band, 12 directors, tube boom" --aerial narrow-band --twelve-or-less --nec-boom tube
measure "new wide-band, 12 directors, tube boom" --twelve-or-less --nec-boom tube
measure "old narrow-band, 90 directors, no boom" --aerial narrow-band --nec-boom none
measure "old wide-band, 90 directors, no boom" --nec-boom none
echo "targets: at most 15 s and 100 MB each"

if [[ $slow -eq 1 ]]; then
  echo "old narrow-band, 90 directors, tube boom:"
  # The estimate is printed before the run starts; the run is stopped at once.
  timeout -s INT 2 "$calc" --aerial narrow-band --nec-boom tube --predict >/dev/null 2>"$out/err" || true
  sed 's/^/  estimate: /' "$out/err"
  rounds=1
  measure "  measured at f0 alone" --aerial narrow-band --nec-boom tube --nec-points 1
fi
