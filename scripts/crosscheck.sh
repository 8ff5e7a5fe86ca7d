#!/usr/bin/env bash
# Builds fuzz/CrossCheck.cpp in the ordinary build and compares FormatFixed with the exact
# reference on `count` formattings of seeded random values (default one
# million, seed 1); the decimal texts among the values also check ParseFloat.
# Prints the counts and every disagreement; exits non-zero on any.
#   scripts/crosscheck.sh [count] [seed]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-1000000}
seed=${2:-1}
if ! [[ "$count" =~ ^[0-9]+$ && "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [count] [seed]" >&2
  exit 2
fi

"$root/scripts/deps.sh"
build=$("$root/scripts/configure.sh")
cmake --build "$build" --target halvane_crosscheck -j"$(nproc)" -- --no-print-directory -s
"$build/fuzz/halvane_crosscheck" "$count" "$seed"
