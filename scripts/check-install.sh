#!/usr/bin/env bash
# Installs a build tree into a fresh prefix and checks that every file lands
# where freedesktop and Debian look for it, and nothing else: both programs in
# bin/, halvane-calc's PDF writer in its private lib folder (found from the
# installed program, not loaded by text runs), the menu entry
# (desktop-file-validate) and the software-centre metadata (appstreamcli)
# under the program's id, the icon as SVG and as PNGs of exactly their pixel
# sizes, the manual pages (read by man without a warning), the bash
# completion (asked as bash asks it) and the copyright.
# Usage: scripts/check-install.sh BUILD_DIR [GUI (1 or 0, default 1)]
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR [GUI]}
gui=${2:-1}
# Desktops remember the program by this name (favourites, pinned launchers):
# changing it is a change users see, so the check pins it.
id=io.github.halvane.Halvane
icon_sizes=(16 22 24 32 48 64 128 256)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
failed=0
fail() {
  echo "check-install: $*" >&2
  failed=1
}
# A program run as on a machine without a desktop.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

modules=$(sed -n 's/^HALVANE_PRIVATE_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
expected=(
  bin/halvane-calc
  "$modules/halvane-pdf.so"
  share/man/man1/halvane-calc.1.gz
  share/bash-completion/completions/halvane-calc
  share/doc/halvane/copyright
)
if [[ "$gui" == 1 ]]; then
  expected+=(
    bin/halvane
    share/man/man1/halvane.1.gz
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
  )
  for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
  done
fi
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$installed" != "$wanted" ]]; then
  fail "the installed files differ from the expected ones (< missing, > not expected):"
  diff <(echo "$wanted") <(echo "$installed") | grep '^[<>]' >&2 || true
fi

calc=$prefix/bin/halvane-calc
version=
if [[ -x "$calc" ]]; then
  csv=$("$calc" --format csv) || fail "the installed halvane-calc fails"
  grep -qx 'Scaling,Frequency,1.2960,GHz' <<<"$csv" || fail "the installed halvane-calc does not calculate"
  version=$("$calc" --version | sed -n 's/^halvane-calc \([0-9][^ ]*\)$/\1/p')
  [[ -n "$version" ]] || fail "halvane-calc --version does not say 'halvane-calc VERSION'"
  # Text runs start without the PDF library; a PDF loads the writer from
  # beside the installed program and gives the build tree's bytes.
  LD_TRACE_LOADED_OBJECTS=1 "$calc" | grep -q 'libhpdf' && fail "halvane-calc loads the PDF library at start"
  pdfs=$(mktemp -d)
  if SOURCE_DATE_EPOCH=0 "$calc" --sheet "$pdfs/installed.pdf" >/dev/null &&
    SOURCE_DATE_EPOCH=0 "$build/halvane-calc" --sheet "$pdfs/built.pdf" >/dev/null; then
    cmp -s "$pdfs/installed.pdf" "$pdfs/built.pdf" || fail "the installed halvane-calc writes another PDF"
  else
    fail "the installed halvane-calc cannot write a PDF"
  fi
  rm -rf "$pdfs"
fi

# Every manual page reads without a warning at a terminal's width and has
# the sections the .h2m files add.
check_man() { # PAGE SECTION...
  local page=$prefix/share/man/man1/$1.1.gz text warnings
  shift
  [[ -f "$page" ]] || return 0
  gzip -t "$page" || fail "$page is not gzip"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man warns about $page: $warnings"
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | sed $'s/.\b//g')
  for section in NAME SYNOPSIS DESCRIPTION "$@"; do
    grep -qx "$section" <<<"$text" || fail "$page has no $section section"
  done
}
check_man halvane-calc OPTIONS EXAMPLES "SEE ALSO"

# The completion, as bash asks it: WORDS... -> the answers, sorted.
completion=$prefix/share/bash-completion/completions/halvane-calc
complete_words() {
  bash -c 'source "$1"; shift
    COMP_WORDS=(halvane-calc "$@"); COMP_CWORD=$#; COMPREPLY=()
    _halvane_calc; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" | sort | paste -sd' ' -
}
if [[ -f "$completion" && -x "$calc" ]]; then
  # The words typed, the last one being completed (a trailing space starts
  # an empty one; bash splits "--format=j" into "--format", "=" and "j"),
  # then the answers.
  while IFS='|' read -r typed answer; do
    read -r -a words <<<"$typed"
    [[ "$typed" == *" " ]] && words+=("")
    got=$(complete_words "${words[@]}")
    [[ "$got" == "$answer" ]] || fail "completing '$typed' offers '$got', not '$answer'"
  done <<'TABLE'
--fo|--format
--format |csv json text
--format j|json
--format =|csv json text
--format = j|json
--element |rod strip
--boom |round square
--units |inches mm
--aerial n|narrow-band
--frequency |
--rod-diameter 3|
--twelve-or-less --tw|--twelve-or-less
--units mm --boom-|--boom-diameter --boom-width
TABLE
  # Loaded as bash-completion loads it on first use: from the prefix's
  # share/, inside one of its functions.
  loaded=$(XDG_DATA_DIRS=$prefix/share bash -c 'source /usr/share/bash-completion/bash_completion
    __load_completion halvane-calc && complete -p halvane-calc >/dev/null || exit 1
    COMP_WORDS=(halvane-calc --units ""); COMP_CWORD=2; _halvane_calc; echo "${COMPREPLY[*]}"')
  [[ "$loaded" == "mm inches" ]] || fail "bash-completion's loader does not find the completion, or it forgets its table"
  # Every option --help lists, and nothing else.
  listed=$("$calc" --help | grep -oE '^ +(-[a-z],)?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort | paste -sd' ' -)
  offered=$(complete_words "--" | tr ' ' '\n' | sort | paste -sd' ' -)
  [[ "$listed" == "$offered" ]] || fail "completion offers '$offered', --help lists '$listed'"
fi

[[ -f "$prefix/share/doc/halvane/copyright" ]] && ! grep -q '^Copyright: ' "$prefix/share/doc/halvane/copyright" &&
  fail "the copyright file names no copyright"

if [[ "$gui" == 1 && -x "$prefix/bin/halvane" ]]; then
  out=$(headless "$prefix/bin/halvane" --version) || fail "halvane --version fails without a display"
  [[ "$out" == "halvane $version" ]] || fail "halvane --version says '$out', not 'halvane $version'"
  check_man halvane OPTIONS "SEE ALSO"

  entry=$prefix/share/applications/$id.desktop
  if [[ -f "$entry" ]]; then
    # Hints are advice; errors and warnings are not.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry"
    if grep -E ': (error|warning):' <<<"$report" >&2; then
      fail "desktop-file-validate finds fault with the entry"
    fi
    grep -qx 'Exec=halvane' "$entry" || fail "the entry does not start halvane"
    grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon"
    grep -qx 'Categories=Science;Engineering;HamRadio;' "$entry" ||
      fail "the entry is not in the Science, Engineering and HamRadio categories"
  fi

  metainfo=$prefix/share/metainfo/$id.metainfo.xml
  if [[ -f "$metainfo" ]]; then
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
      fail "appstreamcli rejects the metainfo: $report"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
      fail "the metainfo does not launch the menu entry"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
      fail "the metainfo has no release $version"
  fi

  svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
  [[ -f "$svg" ]] && ! grep -q '<svg' "$svg" && fail "$svg is not an SVG"
  for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ -f "$png" ]] || continue
    # The signature, then IHDR's width and height, big-endian.
    # shellcheck disable=SC2207
    header=($(od -An -v -tu1 -N24 "$png"))
    signature="${header[*]:0:8}"
    width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
    height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
    [[ "$signature" == "137 80 78 71 13 10 26 10" ]] || fail "$png is not a PNG"
    [[ "$width x $height" == "$size x $size" ]] || fail "$png is $width x $height, not $size x $size"
  done
fi

[[ $failed == 0 ]] && echo "check-install: everything is in place"
exit "$failed"
