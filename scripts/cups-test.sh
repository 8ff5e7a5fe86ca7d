#!/usr/bin/env bash
# Prints through a real print system: a private CUPS daemon, run as root in a
# temporary directory (its own configuration, spool, cache and logs, listening
# only on a Unix socket there), with a cups-pdf queue as its default printer
# whose PDFs land in that directory. Runs halvane_integration_tests: Print
# with the PDF queue as the default; the Build window's Print on it and on a
# queue whose paper is Letter; Print with printers but no default; Print with
# no print system at all. The daemon is stopped and every
# trace removed on exit, whatever happens (KEEP=1 keeps the directory).
# Installs what is missing first; needs root (or sudo) for that and for the
# daemon. Builds the test program in BUILD_DIR (default build/).
#   scripts/cups-test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then
    exec sudo --preserve-env=BUILD_DIR,KEEP "$0" "$@"
  fi
  echo "$0 runs a CUPS daemon and needs root" >&2
  exit 1
fi

queue=HalvanePDF
spare=HalvaneSpare
letter=HalvaneLetter
stamp() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(stamp)" 'BEGIN { printf "%.1f s", b - a }'; }

# The packages; a service that their installation would start is kept from
# starting (unless the machine already says otherwise), so that nothing but
# the private daemon ever runs.
policy=/usr/sbin/policy-rc.d
policy_made=0
cleanup_install() {
  [[ $policy_made -eq 1 ]] && rm -f "$policy"
  policy_made=0
}
trap cleanup_install EXIT
packages=(cups cups-client printer-driver-cups-pdf poppler-utils)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  if [[ ! -e "$policy" ]]; then
    printf '#!/bin/sh\nexit 101\n' >"$policy"
    chmod 755 "$policy"
    policy_made=1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  cleanup_install
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[[ -f "$ppd" ]] || { echo "printer-driver-cups-pdf ships no $ppd" >&2; exit 1; }

build=$(BUILD_DIR="${BUILD_DIR:-$root/build}" "$root/scripts/configure.sh")
if ! cmake --build "$build" --target halvane_integration_tests -- --no-print-directory -s; then
  echo "no target halvane_integration_tests: tests/CMakeLists.txt needs add_subdirectory(integration)" >&2
  exit 1
fi
tests="$build/tests/integration/halvane_integration_tests"

tmp=$(mktemp -d /tmp/halvane-cups.XXXXXX)
# The daemon's filters run as lp and read the spool inside; the socket's own
# directory stays root's alone.
chmod 755 "$tmp"
mkdir -p "$tmp"/{etc/ppd,spool/tmp,cache,state,log,out,pdf-spool,gs-tmp,client,home,socket}
chmod 700 "$tmp/socket"
socket=$tmp/socket/cups.sock
# cups-pdf reads /etc/cups/cups-pdf-<name>.conf for a queue whose device is
# cups-pdf:/<name>: a file of our own beside the system's, which stays as it is.
instance=halvane-test-${tmp##*.}
pdf_conf=/etc/cups/cups-pdf-$instance.conf
daemon=

cleanup() {
  local status=$?
  trap - EXIT
  if [[ -n "$daemon" ]]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rm -f "$pdf_conf"
  cleanup_install
  if [[ $status -ne 0 && -f "$tmp/log/error_log" ]]; then
    echo "--- the daemon's log, last lines:" >&2
    grep '^[EW] ' "$tmp/log/error_log" | tail -30 >&2 || true
  fi
  if [[ "${KEEP:-0}" == 1 ]]; then
    echo "kept $tmp" >&2
  else
    rm -rf "$tmp"
  fi
  exit "$status"
}
trap cleanup EXIT INT TERM

cat >"$tmp/etc/cups-files.conf" <<EOF
ServerRoot $tmp/etc
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/state
AccessLog $tmp/log/access_log
ErrorLog $tmp/log/error_log
PageLog $tmp/log/page_log
Printcap $tmp/state/printcap
FileDevice No
SystemGroup root
EOF
# Reachable only through the socket, which only root can reach: no password
# asked for anything.
cat >"$tmp/etc/cupsd.conf" <<EOF
LogLevel debug
MaxLogSize 0
Listen $socket
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$pdf_conf" <<EOF
Out $tmp/out
AnonDirName $tmp/out
Spool $tmp/pdf-spool
GSTmp $tmp/gs-tmp
Log $tmp/log
LogType 7
Grp root
EOF

started=$(stamp)
/usr/sbin/cupsd -f -c "$tmp/etc/cupsd.conf" -s "$tmp/etc/cups-files.conf" \
  >"$tmp/log/cupsd.out" 2>&1 &
daemon=$!

# The clients talk to the private daemon only, with no settings of the
# user's or the system's (default printer, server) in the way.
unset PRINTER LPDEST
export CUPS_SERVER=$socket CUPS_SERVERROOT=$tmp/client HOME=$tmp/home
export QT_QPA_PLATFORM=offscreen

for ((i = 0; i < 300; i++)); do
  [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]] && break
  kill -0 "$daemon" 2>/dev/null || { cat "$tmp/log/cupsd.out" >&2; echo "cupsd ended" >&2; exit 1; }
  sleep 0.1
done
lpstat -r
echo "daemon up in $(since "$started")"

# lpadmin warns that printer drivers are deprecated; shown only on failure.
admin() {
  local said
  if ! said=$(lpadmin "$@" 2>&1); then
    echo "lpadmin $*: $said" >&2
    return 1
  fi
}
model=lsb/usr/cups-pdf/$(basename "$ppd")
admin -p "$queue" -E -v "cups-pdf:/$instance" -m "$model" -o printer-error-policy=abort-job
admin -d "$queue"
lpstat -d

status=0
# run <what> <gtest filter> [VARIABLE=value ...]: fails on a skipped test too,
# since here every test has what it needs.
run() {
  local what=$1 filter=$2
  shift 2
  local begun
  begun=$(stamp)
  echo "== $what"
  if ! timeout 600 env "$@" "$tests" --gtest_brief=1 --gtest_filter="$filter" \
    >"$tmp/log/test.out" 2>&1; then
    status=1
  fi
  grep -v 'This plugin does not support' "$tmp/log/test.out" || true
  if grep -q 'SKIPPED' "$tmp/log/test.out"; then
    status=1
  fi
  echo "   ($(since "$begun"))"
}

run "Print on the default printer, a PDF queue" 'PrintIntegration.PrintSends*' \
  HALVANE_PRINT_OUTPUT="$tmp/out" HALVANE_PRINT_QUEUE="$queue"

run "Build window: the template printed as exported" 'PrintIntegration.BuildPrintSends*' \
  HALVANE_PRINT_OUTPUT="$tmp/out" HALVANE_PRINT_QUEUE="$queue"

# A queue that would rather print on Letter: an A4 template must not shrink.
admin -p "$letter" -E -v "cups-pdf:/$instance" -m "$model" -o PageSize=Letter
run "Build window: an A4 template on a Letter queue" 'PrintIntegration.BuildPrintOnALetter*' \
  HALVANE_PRINT_OUTPUT="$tmp/out" HALVANE_LETTER_QUEUE="$letter"

# Printers, but none of them the default: deleting the default queue leaves
# the daemon without one.
admin -p "$spare" -E -v "cups-pdf:/$instance" -m "$model"
admin -x "$queue"
lpstat -d || true
run "Print with printers but no default printer" 'PrintIntegration.WithoutADefault*' \
  HALVANE_EXPECT_NO_DEFAULT_PRINTER=1 HALVANE_PRINT_OUTPUT="$tmp/out"

run "Print with no print system at all" 'PrintIntegration.WithoutADefault*' \
  CUPS_SERVER="$tmp/socket/nothing.sock" HALVANE_EXPECT_NO_DEFAULT_PRINTER=1

echo "all in $(since "$started")"
exit $status
