#!/usr/bin/env bash
# Installs the Debian packages that building and running (`run`) or also testing (`test`)
# need, when any is missing: ensure-packages.sh run|test
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  fonts-liberation2
)
if [ "${1:-run}" = test ]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file
    xvfb xdotool
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
