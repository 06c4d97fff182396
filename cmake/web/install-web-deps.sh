#!/usr/bin/env bash
# Installs the Debian packages the browser build needs, skipping those already present, and makes
# sure apt can fetch source packages (the SDL family is built from Debian's own sources).
set -euo pipefail

packages=(
    emscripten chromium dpkg-dev cmake pkg-config python3 nodejs node-acorn
    nlohmann-json3-dev fonts-quicksand librsvg2-bin brotli python3-fonttools
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done

# apt-get source needs a deb-src entry: derive one from the machine's own entry (same archive,
# same keyring), so no address is written here.
need_src=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        sed -E 's/^Types:.*/Types: deb-src/' "$src" | $sudo tee /etc/apt/sources.list.d/tidyup-web-src.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/tidyup-web-src.list >/dev/null
    else
        echo "web: no apt source entry to derive a deb-src entry from" >&2
        exit 1
    fi
    need_src=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
