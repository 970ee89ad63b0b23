#!/usr/bin/env bash
# Installs the Debian packages that building and running (`run`) or also testing (`test`)
# need, when any is missing: ensure-packages.sh run|test
set -euo pipefail
# clang and its runtime libraries (sanitizers, libFuzzer) must be of one version.
llvm="$(cat "$(dirname "$0")/llvm-version")"

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  fonts-liberation2
)
if [ "${1:-run}" = test ]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    "clang-$llvm" "libclang-rt-$llvm-dev"
    desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file
    xvfb xdotool python3-xlib
    poppler-utils
    lintian appstream man-db groff-base
    locales
  )
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The tests read and write numbers under a comma locale too, which needs one generated.
comma_locale() {
  [ "${1:-run}" = test ] || return 0
  locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && return 0
  echo "Generating the locale de_DE.UTF-8"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  comma_locale "${1:-run}"
  exit 0
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
comma_locale "${1:-run}"
