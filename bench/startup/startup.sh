#!/bin/sh
# The game's start against the bare SDL start, side by side on the same machine and in the same
# run: each program is started ROUNDS times in turn, on SDL's dummy video and audio drivers, and
# runs to its first frame. The game is measured with an empty sound cache (the first run after an
# install) and with the cache its earlier run left. Prints the medians and the ratios.
#
#   bench/startup/startup.sh [BUILD_DIR] [ROUNDS]      (default: build 21)
set -eu
build=${1:-build}
rounds=${2:-21}
game="$build/tidyup"
bare="$build/tidy_bare_sdl_start"
for p in "$game" "$bare"; do
    [ -x "$p" ] || { echo "startup.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"

# Wall milliseconds of one run of the command.
ms() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
# A game run that stops after its first frame: that frame's clock step, the time the first scene
# took to build, is always longer than the limit.
first_frame() { "$game" --max-seconds 0.0001 --prefs "$work/prefs.txt"; }

: >"$work/bare"
: >"$work/cold"
: >"$work/warm"
first_frame  # the system's file cache warmed for both programs alike
"$bare"
i=0
while [ "$i" -lt "$rounds" ]; do
    ms "$bare" >>"$work/bare"
    rm -rf "$work/cache"
    ms first_frame >>"$work/cold"
    "$game" --max-seconds 1 --prefs "$work/prefs.txt" >/dev/null 2>&1  # fills the cache
    ms first_frame >>"$work/warm"
    i=$((i + 1))
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
b=$(median "$work/bare")
c=$(median "$work/cold")
w=$(median "$work/warm")
awk -v b="$b" -v c="$c" -v w="$w" -v n="$rounds" 'BEGIN {
    printf "median of %d runs to the first frame (SDL dummy video and audio)\n", n
    printf "  bare SDL start                 %7.1f ms   1.00\n", b / 1000
    printf "  game, first run (empty cache)  %7.1f ms   %.2f x bare\n", c / 1000, c / b
    printf "  game, later runs (cache kept)  %7.1f ms   %.2f x bare\n", w / 1000, w / b
}'
