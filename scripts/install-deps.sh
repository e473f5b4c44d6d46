#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config python3
  libjsoncpp-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libjpeg-dev
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  fonts-wqy-microhei librsvg2-bin sox libsox-fmt-mp3
  xvfb libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && $cmd"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$cmd
