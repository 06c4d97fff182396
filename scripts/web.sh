#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/, a folder any static web server
# can serve: an installable app that plays offline, every file with .br and .gz copies beside it.
# Installs what is missing (Debian packages), builds the SDL family for WebAssembly once into a
# cache outside the tree, then the game from the same sources as the native build.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/ on 127.0.0.1 (TIDY_WEB_PORT, 8080)
#                             with the encodings and caching headers a host should send
# TIDY_WEB_CACHE moves the cache (default ~/.cache/tidyup-web).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
for arg in "$@"; do
    case "$arg" in
        --serve) serve=1 ;;
        -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown argument \"$arg\" (--serve, --help)" >&2; exit 2 ;;
    esac
done

cache="${TIDY_WEB_CACHE:-$HOME/.cache/tidyup-web}"
jobs="${TIDY_WEB_JOBS:-8}"
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export TIDY_WEB_JOBS="$jobs"

cmake/web/install-web-deps.sh
cmake/web/build-sdl.sh "$cache"

build=build-web-cmake
# Configured every time (seconds), so a build folder made with other flags takes these.
# node 20 refuses the thread flag emcmake gives the emulator. -Oz with -flto: a fifth less to
# download than -O2, and the first frame comes no later (docs/performance.md).
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-Oz -flto -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Oz -flto" \
    -DTIDY_WEB_PREFIX="$cache/prefix" -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
cmake --build "$build" -j "$jobs" --target tidyup

out=build-web
# From empty: the files of an earlier build (other hashes in their names) must not linger.
rm -rf "$out"
mkdir -p "$out"
for f in tidyup.js tidyup.wasm tidyup.data tidyup-rooms.js tidyup-rooms.data; do cp -p "$build/$f" "$out/$f"; done
cp -p web/index.html web/service-worker.js "$out/"
python3 cmake/web/page_from_markdown.py docs/privacy.md "$out/privacy.html"
python3 cmake/web/make_icons.py assets/sprites/bathroom/duster.svg "$out/icons" >"$build/icons.json"
python3 cmake/web/package_page.py "$out" "$build/icons.json"
echo "web: the page is in $out/ (index.html)"

if [ $serve -eq 1 ]; then
    port="${TIDY_WEB_PORT:-8080}"
    echo "web: serving at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 cmake/web/static_server.py "$out" "$port"
fi
