#!/usr/bin/env bash
# Writes what halvane-calc gives over a sweep of cases into a folder, so that
# two builds can be compared byte for byte (diff -r) before and after a change
# that must not change any output: results and cut lists in every format,
# errors with their exit status, the documents with a fixed date, NEC-2 decks,
# and, given halvane_render, the windows' pictures.
# Usage: tools/snapshot-outputs.sh CALC OUTDIR [RENDER]
set -uo pipefail
calc=$1
out=$2
render=${3:-}
mkdir -p "$out"
export SOURCE_DATE_EPOCH=1700000000
export LC_ALL=C.UTF-8
cases=0

run() {
  local name=$1
  shift
  "$calc" "$@" >"$out/$name.out" 2>"$out/$name.err"
  echo "$?" >"$out/$name.status"
  cases=$((cases + 1))
}

designs=("wide-band" "narrow-band" "wide-band --twelve-or-less" "narrow-band --twelve-or-less")
for d in 0 1 2 3; do
  read -r -a design <<<"--aerial ${designs[$d]}"
  for f in 1.296 2.32 10.368 24.048; do
    for units in mm inches; do
      for element in rod strip; do
        for boom in round square; do
          base="d$d-$f-$units-$element-$boom"
          args=("${design[@]}" --frequency "$f" --units "$units" --element "$element" --boom "$boom")
          for format in text csv json; do
            run "$base-results-$format" "${args[@]}" --format "$format"
            run "$base-cutlist-$format" "${args[@]}" --format "$format" --cut-list
          done
        done
      done
    done
    # Workshop settings and the documents, in both units.
    for units in mm inches; do
      base="d$d-$f-$units"
      args=("${design[@]}" --frequency "$f" --units "$units")
      if [[ $units == mm ]]; then settings=(--joint-allowance 1.5 --overhang-start 30 --overhang-end 40); else settings=(--joint-allowance 0.06 --overhang-start 1.2 --overhang-end 1.6 --fraction 64); fi
      run "$base-cutlist-settings" "${args[@]}" "${settings[@]}" --cut-list
      run "$base-docs" "${args[@]}" "${settings[@]}" --sheet "$out/$base-sheet.pdf" \
        --drawing "$out/$base-drawing.pdf" --template "$out/$base-template.pdf"
      run "$base-svg" "${args[@]}" --drawing "$out/$base-drawing.svg" --paper letter
      run "$base-letter" "${args[@]}" --template "$out/$base-template-letter.pdf" --paper letter \
        --datum boom-start
      run "$base-nec" "${args[@]}" --nec "$out/$base.nec" --nec-sides 8 --nec-boom tube
    done
  done
done
# Refusals: their words and exit status are output too.
run bad-frequency --frequency -1
run bad-zero --frequency 0
run bad-text --frequency abc
run bad-allowance --cut-list --joint-allowance 1,5
run bad-nec-sides --nec "$out/x.nec" --nec-sides 2
run bad-sheet-name --sheet "$out/x.txt"
run bad-datum-alone --drawing "$out/x.svg" --datum boom-start
run bad-paper-alone --frequency 2.32 --paper a3
# What the command line's reader prints or refuses.
run help --help
run version --version
run bad-option --frequncy 2.32
run bad-twice --units mm --units inches
run bad-choice --units metres
run flag-value --cut-list=true
run bad-extra --cut-list yes
run bad-missing --frequency
run empty-equals --frequency= 2.32
run bad-fraction --cut-list --units inches --fraction 32.5
run negative-size --rod-diameter -2
run list-value --frequency "[2.32]"
if [[ -n "$render" ]]; then
  mkdir -p "$out/windows" "$out/windows-inches"
  # Without nec2c on the PATH the Performance tab says so at once.
  PATH=/nonexistent "$render" "$out/windows" 2.32 >/dev/null 2>&1
  PATH=/nonexistent "$render" "$out/windows-inches" 10.368 inches strip square >/dev/null 2>&1
fi
echo "$cases runs of halvane-calc written to $out"
