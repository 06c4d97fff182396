#!/bin/sh
# The game's start against the bare SDL start, side by side on the same machine and in the same
# run: each program is started ROUNDS times in turn, on SDL's dummy video and audio drivers, and
# runs to its first frame. The game is measured with an empty cache (the first run after an
# install) and with the cache its earlier run left. Two clocks for every run:
#   to the first frame  from the start of the process to its first presented frame (the time is
#                       written by build/tidy_first_present.so, preloaded into both programs);
#   whole run           from the start until the process has quit after that frame, closing
#                       down included (SDL's dummy audio device takes 46 to 69 ms to close).
# Prints the medians and the ratios.
#
#   bench/startup/startup.sh [BUILD_DIR] [ROUNDS]      (default: build 21)
set -eu
build=${1:-build}
rounds=${2:-21}
game="$build/tidyup"
bare="$build/tidy_bare_sdl_start"
hook="$build/tidy_first_present.so"
for p in "$game" "$bare" "$hook"; do
    [ -e "$p" ] || { echo "startup.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
done
hook=$(cd "$(dirname "$hook")" && pwd)/$(basename "$hook")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"

# One run of the command: appends "microseconds to the first frame, microseconds in all".
timed() {
    out=$1
    shift
    rm -f "$work/presented"
    start=$(date +%s%N)
    FIRST_PRESENT_FILE="$work/presented" LD_PRELOAD="$hook" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    presented=$(cat "$work/presented" 2>/dev/null || echo "$end")
    echo "$(((presented - start) / 1000)) $(((end - start) / 1000))" >>"$out"
}
# A game run that stops after its first frame: that frame's clock step, the time the first scene
# took to build, is always longer than the limit.
first_frame() { "$game" --max-seconds 0.0001 --prefs "$work/prefs.txt"; }

: >"$work/bare"
: >"$work/cold"
: >"$work/warm"
first_frame >/dev/null 2>&1  # the system's file cache warmed for both programs alike
"$bare"
i=0
while [ "$i" -lt "$rounds" ]; do
    timed "$work/bare" "$bare"
    rm -rf "$work/cache"
    timed "$work/cold" first_frame
    "$game" --max-seconds 1 --prefs "$work/prefs.txt" >/dev/null 2>&1  # fills the cache
    timed "$work/warm" first_frame
    i=$((i + 1))
done

# The median of column $2 of file $1.
median() { sort -n -k "$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'; }
row() {
    awk -v name="$1" -v f="$2" -v w="$3" -v bf="$4" -v bw="$5" 'BEGIN {
        printf "  %-31s %7.1f ms  %5.2f x   %7.1f ms  %5.2f x\n", name, f / 1000, f / bf,
            w / 1000, w / bw
    }'
}
bf=$(median "$work/bare" 1)
bw=$(median "$work/bare" 2)
echo "median of $rounds runs (SDL dummy video and audio)"
echo "                                  to the first frame       whole run"
row "bare SDL start" "$bf" "$bw" "$bf" "$bw"
row "game, first run (empty cache)" "$(median "$work/cold" 1)" "$(median "$work/cold" 2)" "$bf" "$bw"
row "game, later runs (cache kept)" "$(median "$work/warm" 1)" "$(median "$work/warm" 2)" "$bf" "$bw"
