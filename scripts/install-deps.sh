#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent and quiet when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri libglx-mesa0 mesa-utils
  libopenal-dev libopenal1 libvorbis-dev libogg-dev
  zlib1g-dev libfreetype-dev libpng-dev libjpeg-dev libxml2-dev libminizip-dev
  libcairo2-dev fonts-dejavu-core fonts-crosextra-carlito
  espeak-ng
  xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld llvm-14
  xvfb xauth xdotool libx11-dev libxft-dev
  ccache
)

# One query for the whole list, so a start with everything present costs no time.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
