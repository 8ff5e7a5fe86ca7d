#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each one for the given number of
# seconds (default 30), starting from a copy of its seed corpus in
# build-fuzz/corpus/. Inputs that fail are saved in build-fuzz/findings/.
# Exits non-zero when any target finds something.
#   scripts/fuzz.sh [seconds per target] [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target] [target ...]" >&2
  exit 2
fi
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(ParseFloatFuzz FormatFixedFuzz CalculateFuzz WorkshopFuzz)

# libFuzzer's runtime comes with clang's compiler-rt package.
"$root/scripts/deps.sh" clang libclang-rt-14-dev

out="$root/build-fuzz"
mkdir -p "$out/corpus" "$out/findings" "$out/logs"
echo "== building the fuzz targets"
(cd "$root" && cmake --preset fuzz >/dev/null)
cmake --build "$out" --target "${targets[@]}" -j"$(nproc)" -- --no-print-directory -s

# Our own options, whatever the caller exported: leaks count as findings here.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
summary=()
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  if [[ -d "$root/fuzz/corpus/$target" ]]; then
    cp -n "$root/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  fi
  log="$out/logs/$target.log"
  status=0
  "$out/fuzz/$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  [[ -z "$runs" ]] && runs=$(grep -oE '^#[0-9]+' "$log" | tail -n1 | tr -d '#')
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    summary+=("$target: FOUND A FAULT after ${runs:-?} executions (log: $log)")
    grep -E 'FINDING|ERROR|runtime error|Test unit written' "$log" | head -n 20 >&2 || true
  else
    summary+=("$target: ${runs:-?} executions, nothing found")
  fi
done

echo "== summary"
printf '%s\n' "${summary[@]}"
[[ ${#failed[@]} -eq 0 ]]
