#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    liblz4-dev libzstd-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-quicksand xvfb xauth libtweeny-dev
    clang-14 libfuzzer-14-dev
)

missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
