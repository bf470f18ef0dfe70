#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the studio need and this machine lacks.
# Does nothing (and asks for no root) when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libmpg123-dev libmp3lame-dev
  libpango1.0-dev libcairo2-dev libjpeg-dev libpng-dev
  nlohmann-json3-dev libcurl4-openssl-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk fonts-hosny-amiri
  xvfb xauth
  xdotool x11-apps python3
  # SDL's alerts on an X server draw with its core fonts, and xwininfo finds them for the window tests.
  xfonts-base x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
