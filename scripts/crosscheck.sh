#!/usr/bin/env bash
# Builds fuzz/CrossCheck.cpp with g++ and compares FormatFixed with the exact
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
out="$root/build-fuzz"
mkdir -p "$out"
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I"$root/src" -I"$root/tests" -I"$root/fuzz" \
  "$root/fuzz/CrossCheck.cpp" "$root/src/platform/Errors.cpp" "$root/src/platform/Numerics.cpp" \
  -o "$out/crosscheck"
"$out/crosscheck" "$count" "$seed"
