#!/bin/sh
# The start with the cache kept, for builds that keep their pictures differently, side by side:
# each round starts the bare SDL start and then every build's game once, in turn, on SDL's dummy
# drivers, each game with a cache folder of its own that it filled before the first round. So
# every build meets the same moment's load, which a build measured after another does not.
# Prints, for each, the median to the first presented frame and its ratio to the bare start.
#
#   bench/startup/cache_format.sh ROUNDS BUILD_DIR...
#   e.g. bench/startup/cache_format.sh 41 build-raw build     (the raw build: -DTIDY_KEEP_RAW_PIXELS)
set -eu
rounds=$1
shift
first=$1
hook="$first/tidy_first_present.so"
bare="$first/tidy_bare_sdl_start"
for p in "$hook" "$bare"; do
    [ -e "$p" ] || { echo "cache_format.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
done
hook=$(cd "$(dirname "$hook")" && pwd)/$(basename "$hook")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Appends the microseconds from the start to the first presented frame of the command to $1.
timed() {
    out=$1
    shift
    rm -f "$work/presented"
    start=$(date +%s%N)
    FIRST_PRESENT_FILE="$work/presented" LD_PRELOAD="$hook" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    presented=$(cat "$work/presented" 2>/dev/null || echo "$end")
    echo "$(((presented - start) / 1000))" >>"$out"
}
game() { XDG_CACHE_HOME="$work/cache-$2" "$1/tidyup" --max-seconds "$3" --prefs "$work/prefs-$2.txt"; }

: >"$work/bare"
i=0
for build in "$@"; do
    i=$((i + 1))
    game "$build" "$i" 1 >/dev/null 2>&1  # fills its cache, and the system's file cache
    : >"$work/times-$i"
done
round=0
while [ "$round" -lt "$rounds" ]; do
    timed "$work/bare" "$bare"
    i=0
    for build in "$@"; do
        i=$((i + 1))
        timed "$work/times-$i" game "$build" "$i" 0.0001
    done
    round=$((round + 1))
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
b=$(median "$work/bare")
echo "median of $rounds rounds to the first frame, cache kept (SDL dummy video and audio)"
printf "  %-28s %7.1f ms  1.00 x\n" "bare SDL start" "$(echo "$b" | awk '{print $1 / 1000}')"
i=0
for build in "$@"; do
    i=$((i + 1))
    m=$(median "$work/times-$i")
    awk -v name="$build" -v m="$m" -v b="$b" \
        'BEGIN {printf "  %-28s %7.1f ms  %5.2f x\n", name, m / 1000, m / b}'
done
