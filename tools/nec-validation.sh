#!/usr/bin/env bash
# Measures the NEC-2 model with nec2c and writes docs/nec-validation.md: the
# average-gain test of every default deck, convergence in the number of
# sides, the sweep's independence, the scale check. Takes about an hour on a
# 2-core machine (--quick: fewer sides, a few minutes, written to stdout).
#   tools/nec-validation.sh [--quick]   (BUILD_DIR overrides build-release/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target halvane_nec_validation -j"$(nproc)" -- -s
if [[ "${1:-}" == "--quick" ]]; then
  "$build/halvane_nec_validation" --quick
else
  page=$(mktemp)
  trap 'rm -f "$page"' EXIT
  "$build/halvane_nec_validation" >"$page"
  mv "$page" "$root/docs/nec-validation.md"
  trap - EXIT
  echo "written: docs/nec-validation.md"
fi
