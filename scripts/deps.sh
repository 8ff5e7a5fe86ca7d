#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Run as root or with sudo available.
#   scripts/deps.sh [--bench] [--package] [PACKAGE...]   (more packages a script needs)
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libhpdf-dev libcups2-dev poppler-utils fonts-urw-base35
  locales
  fonts-liberation fonts-comic-neue
  clang-format
  librsvg2-bin help2man
  desktop-file-utils appstream man-db bash-completion python3
  nec2c
)
for argument in "$@"; do
  if [[ "$argument" == "--bench" ]]; then
    packages+=(hyperfine time xvfb jq)
  elif [[ "$argument" == "--package" ]]; then
    packages+=(dpkg-dev lintian)
  else
    packages+=("$argument")
  fi
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
