#!/bin/sh
# What a still screen costs: the game left alone on the menu and in a level's room, with the
# software renderer, on SDL's dummy video driver (no vsync: only the game's own pacing holds
# it back) and in an X window (on Xvfb, started here). For each, after WARM seconds the CPU
# time of the whole process (every thread: /proc's utime and stime) is read over SPAN seconds,
# and the frames presented in that span are counted (build/tidy_present_times.so, preloaded).
# Prints the share of one core against the 5 % goal, and the presents a second.
#
#   bench/startup/idle.sh [BUILD_DIR] [SPAN] [LEVELS]      (default: build 10 "1 10")
set -eu
build=${1:-build}
span=${2:-10}
levels=${3:-"1 10"}
warm=3
game="$build/tidyup"
hook="$build/tidy_present_times.so"
for p in "$game" "$hook"; do
    [ -e "$p" ] || { echo "idle.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
done
hook=$(cd "$(dirname "$hook")" && pwd)/$(basename "$hook")
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_CACHE_HOME="$work/cache"
echo "accept 1" >"$work/prefs.txt"  # past the consent screen: the game opens on the menu
ticks=$(getconf CLK_TCK)

# utime + stime of process $1, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One measured run: $1 names it, $2 the video driver, the rest are the game's options.
measure() {
    name=$1
    driver=$2
    shift 2
    rm -f "$work/presents"
    DISPLAY=$display SDL_VIDEODRIVER=$driver PRESENT_TIMES_FILE="$work/presents" LD_PRELOAD="$hook" \
        "$game" --mute --prefs "$work/prefs.txt" --max-seconds $((warm + span + 2)) "$@" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$warm"
    c0=$(cpu_ticks "$pid")
    t0=$(date +%s%N)
    sleep "$span"
    c1=$(cpu_ticks "$pid")
    t1=$(date +%s%N)
    wait "$pid" || true
    presents=$(awk -v a="$t0" -v b="$t1" '$1 >= a && $1 < b {n++} END {print n + 0}' \
        "$work/presents" 2>/dev/null || echo 0)
    awk -v n="$name" -v d="$driver" -v c="$((c1 - c0))" -v hz="$ticks" -v p="$presents" \
        -v t="$((t1 - t0))" 'BEGIN {
        s = t / 1e9; share = c / hz / s
        printf "  %-12s %-6s %6.1f %% of a core  %5.2f x the 5 %% goal  %6.1f presents a second\n",
            n, d, 100 * share, share / 0.05, p / s
    }'
}

# Pictures rasterised before anything is measured, as on any start after the first.
SDL_VIDEODRIVER=dummy "$game" --mute --autoplay --max-seconds 20 --prefs "$work/prefs.txt" \
    >/dev/null 2>&1 || true
for l in $levels; do
    SDL_VIDEODRIVER=dummy "$game" --mute --level "$l" --max-seconds 2 \
        --prefs "$work/prefs.txt" >/dev/null 2>&1 || true
done

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
display=:$(cat "$work/display")

echo "the game left alone, software renderer, $span s after $warm s; load $(cut -d' ' -f1-3 /proc/loadavg)"
for driver in dummy x11; do
    measure menu "$driver"
    for l in $levels; do measure "level $l" "$driver" --level "$l"; done
done
