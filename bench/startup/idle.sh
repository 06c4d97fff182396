#!/bin/sh
# What a still screen costs: the game left alone on the menu and in a level's room, with the
# software renderer, on SDL's dummy video driver (no vsync: only the game's own pacing holds
# it back) and in an X window (on Xvfb, started here). For each, after WARM seconds the CPU
# time of the whole process (every thread: /proc's utime and stime) is read over SPAN seconds,
# and the frames presented in that span are counted (build/tidy_present_times.so, preloaded).
# Prints the share of one core against the 5 % goal, and the presents a second.
#
#   bench/startup/idle.sh [BUILD_DIR] [SPAN] [LEVELS]   (default: build 10 "1 10"; "" the menu only)
#
# IDLE_BEFORE=OTHER_BUILD_DIR measures that build too, each screen run by the other build just
# before it, so the two are compared at the same moment's load (a change's before and after).
# BENCH_SUMMARY=FILE appends, for each screen BUILD_DIR measures, a JSON line for its CPU share
# and one for its presents a second (the shared format bench/report.py --summary reads).
set -eu
build=${1:-build}
span=${2:-10}
levels=${3-"1 10"}
before=${IDLE_BEFORE:-}
warm=3
for b in "$build" $before; do
    for p in "$b/tidyup" "$b/tidy_present_times.so"; do
        [ -e "$p" ] || { echo "idle.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
    done
done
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
load=$(cut -d' ' -f1-3 /proc/loadavg)

# utime + stime of process $1, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One JSON line of the shared summary: figure, goal, yardstick, value, unit, yardstick value,
# ratio, the ratio or value the goal allows, met (the numbers as awk prints them).
summary_line() {
    [ -n "${BENCH_SUMMARY:-}" ] || return 0
    printf '{"figure": "%s", "goal": "%s", "yardstick": "%s", "value": %s, "unit": "%s", "yardstick_value": %s, "ratio": %s, "goal_ratio": %s, "met": %s, "load": "%s", "when": "%s"}\n' \
        "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" "$load" "$(date -u +%FT%TZ)" >>"$BENCH_SUMMARY"
}

# One measured run: $1 the build, $2 names the screen, $3 the video driver, the rest are the
# game's options.
measure() {
    dir=$1
    name=$2
    driver=$3
    shift 3
    hook=$(cd "$dir" && pwd)/tidy_present_times.so
    rm -f "$work/presents"
    DISPLAY=$display SDL_VIDEODRIVER=$driver PRESENT_TIMES_FILE="$work/presents" LD_PRELOAD="$hook" \
        "$dir/tidyup" --mute --prefs "$work/prefs.txt" --max-seconds $((warm + span + 2)) "$@" \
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
    # The share of a core and the presents a second, rounded as printed.
    set -- $(awk -v c="$((c1 - c0))" -v hz="$ticks" -v p="$presents" -v t="$((t1 - t0))" \
        'BEGIN { s = t / 1e9; printf "%.1f %.1f\n", 100 * c / hz / s, p / s }')
    cpu=$1
    rate=$2
    label=$name
    [ -n "$before" ] && label="$name ($dir)"
    awk -v n="$label" -v d="$driver" -v cpu="$cpu" -v rate="$rate" 'BEGIN {
        printf "  %-22s %-6s %6.1f %% of a core  %5.2f x the 5 %% goal  %6.1f presents a second\n",
            n, d, cpu, cpu / 5, rate
    }'
    [ "$dir" = "$build" ] || return 0
    where="dummy driver"
    [ "$driver" = x11 ] && where="an X window"
    met=$(awk -v v="$cpu" 'BEGIN { print (v <= 5) ? "true" : "false" }')
    summary_line "$name left alone: CPU of the whole process, software renderer, $where" \
        "at most 5 % of a core" "one core" "$cpu" "% of a core" null null 5 "$met"
    ratio=$(awk -v v="$rate" 'BEGIN { printf "%.3f", v / 60 }')
    met=$(awk -v v="$rate" 'BEGIN { print (v <= 60) ? "true" : "false" }')
    summary_line "$name left alone: frames presented a second, software renderer, $where" \
        "at most the display's 60 a second" "a 60 Hz display" "$rate" "presents/s" 60 "$ratio" \
        1.0 "$met"
}

# Pictures rasterised before anything is measured, as on any start after the first.
SDL_VIDEODRIVER=dummy "$build/tidyup" --mute --autoplay --max-seconds 20 --prefs "$work/prefs.txt" \
    >/dev/null 2>&1 || true
for l in $levels; do
    SDL_VIDEODRIVER=dummy "$build/tidyup" --mute --level "$l" --max-seconds 2 \
        --prefs "$work/prefs.txt" >/dev/null 2>&1 || true
done

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
display=:$(cat "$work/display")

echo "the game left alone, software renderer, $span s after $warm s; load $load"
# Each screen by the build before (when asked) and then by this one, so both see the same load.
side_by_side() {
    for b in $before "$build"; do measure "$b" "$@"; done
}
for driver in dummy x11; do
    side_by_side "the menu" "$driver"
    for l in $levels; do side_by_side "level $l" "$driver" --level "$l"; done
done
