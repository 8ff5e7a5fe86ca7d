#!/usr/bin/env bash
# Runs a test program in a locale generated for the run, so that a suite can
# be tried under a locale that the machine does not have installed.
#   tests/run-in-locale.sh LOCALE FOLDER PROGRAM [ARGUMENT...]
# LOCALE is NAME.CHARSET (ps_AF.UTF-8). Exits 77, which CTest counts as a
# skip, when the locale cannot be generated (the `locales` package holds its
# sources; scripts/deps.sh installs it).
set -uo pipefail
locale=$1 folder=$2
shift 2
name=${locale%%.*} charset=${locale#*.}

mkdir -p "$folder"
if [[ ! -d "$folder/$locale" ]]; then
  if ! command -v localedef >/dev/null; then
    echo "skipped: localedef is missing, so $locale cannot be generated" >&2
    exit 77
  fi
  # Written into our own folder: no root needed, nothing of the system touched.
  localedef -i "$name" -f "$charset" "$folder/$locale" 2>"$folder/localedef.log" ||
    rm -rf "${folder:?}/$locale"
fi
# `locale` complains on standard error when it cannot set the locale.
if [[ ! -d "$folder/$locale" ]] ||
  [[ -n $(LOCPATH="$folder" LC_ALL="$locale" locale 2>&1 >/dev/null) ]]; then
  echo "skipped: the locale $locale cannot be generated (install the locales package):" >&2
  cat "$folder/localedef.log" >&2 2>/dev/null
  exit 77
fi
exec env LOCPATH="$folder" LC_ALL="$locale" "$@"
