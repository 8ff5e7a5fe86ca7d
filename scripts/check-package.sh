#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR (configured for Release when it is
# new; an existing tree must be an optimised build without sanitizers), runs
# lintian on it (errors fail), installs it with apt-get, runs both programs
# from PATH, then purges it and checks that every file and directory it
# brought is gone. Only installing and purging run as root (sudo when not
# root); a halvane package already on the machine is left alone: the script
# stops instead.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: check-package.sh BUILD_DIR}
say() { echo "check-package: $*" >&2; }
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { say "installing the package needs root or sudo"; exit 1; }
  as_root=(sudo)
fi

"$root/scripts/deps.sh" --package
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  # With all the hardening Debian can build a package with (bindnow and PIE
  # too: a program that reads what users type).
  flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHALVANE_TESTS=OFF -DHALVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
if [[ ! "$(cache CMAKE_BUILD_TYPE)" =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
  say "$build is a $(cache CMAKE_BUILD_TYPE) build; package an optimised one"
  exit 1
fi
if [[ "$(cache HALVANE_SANITIZE)" == ON || "$(cache HALVANE_GUI)" == OFF ]]; then
  say "$build has sanitizers or no desktop program; package a plain build"
  exit 1
fi
if dpkg-query -W -f='${Status}' halvane 2>/dev/null | grep -q 'installed'; then
  say "a halvane package is installed already; remove it first (this check would replace it)"
  exit 1
fi

if ! cmake --build "$build" -j"$(nproc)" >"$build/package-build.log" 2>&1; then
  cat "$build/package-build.log" >&2
  exit 1
fi
rm -f "$build"/halvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/halvane_*_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { say "cpack made no single halvane_*.deb"; exit 1; }
deb=$(realpath "${debs[0]}")
# The NEC-2 engine is recommended, never required: without it only
# halvane-calc --predict is missing.
recommends=$(dpkg-deb -f "$deb" Recommends)
if [[ "$recommends" != *nec2c* ]] || [[ "$(dpkg-deb -f "$deb" Depends)" == *nec2c* ]]; then
  say "nec2c should be recommended, not required (Recommends: $recommends)"
  exit 1
fi
echo "$deb: $(du -k "$deb" | cut -f1) KiB; Depends: $(dpkg-deb -f "$deb" Depends); Recommends: $recommends"

# Errors fail; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" || { say "lintian finds errors"; exit 1; }

failed=0
fail() {
  say "$*"
  failed=1
}
files=()
new_dirs=()
purge() { "${as_root[@]}" apt-get purge -y -qq halvane >/dev/null 2>&1 || true; }
trap purge EXIT
# The package's directories that the machine did not have before.
while IFS= read -r path; do
  [[ -z "$path" || -d "$path" ]] || new_dirs+=("$path")
done < <(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ { sub(/^\./, "", $6); sub(/\/$/, "", $6); print $6 }')

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
mapfile -t files < <(dpkg -L halvane | while IFS= read -r p; do [[ -d "$p" ]] || echo "$p"; done)
[[ $(command -v halvane-calc) == /usr/bin/halvane-calc ]] || fail "halvane-calc is not /usr/bin/halvane-calc"
[[ $(command -v halvane) == /usr/bin/halvane ]] || fail "halvane is not /usr/bin/halvane"
version=$(dpkg-deb -f "$deb" Version)
version=${version%-*}
[[ "$(halvane-calc --version)" == "halvane-calc $version" ]] || fail "halvane-calc --version is not $version"
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM halvane --version)" == "halvane $version" ]] ||
  fail "halvane --version is not $version"
csv=$(halvane-calc --frequency 2.32 --format csv) || fail "the installed halvane-calc fails"
grep -qx 'Scaling,Frequency,2.3200,GHz' <<<"$csv" || fail "the installed halvane-calc does not calculate"
# The PDF writer is a module halvane-calc opens from its private lib folder.
sheet=$(mktemp -d)
halvane-calc --sheet "$sheet/sheet.pdf" >/dev/null && [[ $(head -c 5 "$sheet/sheet.pdf") == %PDF- ]] ||
  fail "the installed halvane-calc cannot write a PDF"
rm -rf "$sheet"

"${as_root[@]}" apt-get purge -y -qq halvane >/dev/null
trap - EXIT
for path in "${files[@]}" "${new_dirs[@]}"; do
  [[ -e "$path" || -L "$path" ]] && fail "$path is still there after purging the package"
done
[[ ${#files[@]} -gt 0 ]] || fail "the package installed no files"

[[ $failed -eq 0 ]] && echo "check-package: ${#files[@]} files installed, ran and purged"
exit "$failed"
