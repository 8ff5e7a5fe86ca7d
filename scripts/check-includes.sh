#!/usr/bin/env bash
# The wall between the layers: the core includes no Qt and nothing above it,
# the windows nothing of the text front end or of start-up, the text front end
# nothing of the windows. Prints every include that crosses and exits 1.
#   scripts/check-includes.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/src"
status=0
check() {
  local folder=$1 pattern=$2 what=$3 hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" || true)
  if [[ -n "$hits" ]]; then
    echo "src/$folder must include nothing of $what:" >&2
    sed 's/^/  src\//' <<<"$hits" >&2
    status=1
  fi
}
check core 'Q[A-Za-z]|qt|gui/|cli/|app/' "Qt, gui/, cli/ or app/"
check gui 'cli/|app/' "cli/ or app/"
check cli 'Q[A-Za-z]|qt|gui/|app/' "Qt, gui/ or app/"
exit $status
