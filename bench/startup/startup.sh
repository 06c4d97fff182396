#!/bin/sh
# The game's start against the bare SDL start, side by side on the same machine and in the same
# run: each program is started ROUNDS times in turn, on SDL's dummy video and audio drivers, on
# every core and on two (taskset -c 0,1, a cheap device; the bare start on the same two cores).
# The game is measured with an empty cache (the first run after an install) and with the cache
# its earlier run left. Three clocks for every run, each from the start of the process:
#   launch frame     to its first presented frame: for the game the window cleared to the
#                    consent screen's colour, for the bare start its one cleared frame;
#   complete screen  to the frame that draws the whole consent screen, every picture and text:
#                    the game's second present. Stopped at --max-seconds 0.0001 it presents the
#                    launch frame and then the scene's first frame, which waits until each of
#                    its pictures and texts is made (SpriteCache::prefetch) and draws them all
#                    (tests/launch_frame.cmake checks both); the bare start's one frame stands
#                    for both;
#   whole run        until the process has quit after that frame, closing down included (SDL's
#                    dummy audio device takes 46 to 69 ms to close).
# The present times are written by build/tidy_first_present.so, preloaded into both programs.
# Prints the medians and the ratios; with BENCH_SUMMARY=FILE also appends one JSON line a
# figure to FILE (bench/report.py --summary reads them).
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
command -v taskset >/dev/null || { echo "startup.sh: no taskset (util-linux)" >&2; exit 1; }
hook=$(cd "$(dirname "$hook")" && pwd)/$(basename "$hook")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
load=$(cut -d' ' -f1-3 /proc/loadavg)
when=$(date -u +%FT%TZ)

# One run of the command: appends "launch, complete, whole" in microseconds to file $1. A run
# that presented fewer than the frames it should is told, and counts its missing frames as
# presented when it quit, so it can only look slower.
timed() {
    out=$1
    want=$2
    shift 2
    rm -f "$work/presented"
    start=$(date +%s%N)
    FIRST_PRESENT_FILE="$work/presented" LD_PRELOAD="$hook" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    [ -s "$work/presented" ] || : >"$work/presented"
    awk -v s="$start" -v e="$end" -v want="$want" -v what="$*" '
        {t[NR] = $1}
        END {
            if (NR < want) printf "startup.sh: %s presented %d frames, not %d\n", what, NR, want > "/dev/stderr"
            l = NR >= 1 ? t[1] : e
            c = NR >= want ? t[want] : e
            printf "%d %d %d\n", (l - s) / 1000, (c - s) / 1000, (e - s) / 1000
        }' "$work/presented" >>"$out"
}
# A game run that stops after its first scene frame: that frame's clock step, the time the first
# scene took to build, is always longer than the limit. The arguments go before the game's
# command (taskset's).
first_frame() { "$@" "$game" --max-seconds 0.0001 --prefs "$work/prefs.txt"; }
two_cores="taskset -c 0,1"

for f in bare cold warm bare2 cold2 warm2; do : >"$work/$f"; done
first_frame >/dev/null 2>&1  # the system's file cache warmed for both programs alike
"$bare"
i=0
while [ "$i" -lt "$rounds" ]; do
    timed "$work/bare" 1 "$bare"
    rm -rf "$work/cache"
    timed "$work/cold" 2 first_frame
    "$game" --max-seconds 1 --prefs "$work/prefs.txt" >/dev/null 2>&1  # fills the cache
    timed "$work/warm" 2 first_frame
    timed "$work/bare2" 1 $two_cores "$bare"
    rm -rf "$work/cache"
    timed "$work/cold2" 2 first_frame $two_cores
    "$game" --max-seconds 1 --prefs "$work/prefs.txt" >/dev/null 2>&1
    timed "$work/warm2" 2 first_frame $two_cores
    i=$((i + 1))
done

# The median of column $2 of file $1.
median() { sort -n -k "$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'; }
# A row of the table: name, then the medians of file $2 held against those of file $3.
row() {
    awk -v name="$1" -v l="$(median "$2" 1)" -v c="$(median "$2" 2)" -v w="$(median "$2" 3)" \
        -v bl="$(median "$3" 1)" -v bc="$(median "$3" 2)" -v bw="$(median "$3" 3)" 'BEGIN {
        printf "  %-31s %7.1f ms %5.2f x  %7.1f ms %5.2f x  %7.1f ms %5.2f x\n", name,
            l / 1000, l / bl, c / 1000, c / bc, w / 1000, w / bw
    }'
}
# One summary line: figure, goal, yardstick, column, file, yardstick's file, goal ratio.
summary() {
    [ -n "${BENCH_SUMMARY:-}" ] || return 0
    awk -v figure="$1" -v goal="$2" -v yard="$3" -v v="$(median "$5" "$4")" \
        -v y="$(median "$6" "$4")" -v g="$7" -v load="$load" -v when="$when" 'BEGIN {
        r = v / y
        printf "{\"figure\": \"%s\", \"goal\": \"%s\", \"yardstick\": \"%s\", \"value\": %.1f, \"unit\": \"ms\", \"yardstick_value\": %.1f, \"ratio\": %.2f, \"goal_ratio\": %s, \"met\": %s, \"load\": \"%s\", \"when\": \"%s\"}\n",
            figure, goal, yard, v / 1000, y / 1000, r, g, (r <= g ? "true" : "false"), load, when
    }' >>"$BENCH_SUMMARY"
}

echo "median of $rounds runs (SDL dummy video and audio), load $load at the start"
echo "                                    launch frame       complete screen        whole run"
for pass in "" 2; do
    if [ -n "$pass" ]; then echo "on two cores (taskset -c 0,1):"; fi
    row "bare SDL start" "$work/bare$pass" "$work/bare$pass"
    row "game, first run (empty cache)" "$work/cold$pass" "$work/bare$pass"
    row "game, later runs (cache kept)" "$work/warm$pass" "$work/bare$pass"
done

bare_first="a bare SDL start's first frame"
summary "native launch frame, cache kept" "at most 1.2 x bare" "$bare_first" 1 "$work/warm" "$work/bare" 1.2
summary "native complete consent screen, cache kept" "at most 2.0 x bare" "$bare_first" 2 "$work/warm" "$work/bare" 2.0
summary "native complete consent screen, empty cache" "at most 2.5 x bare" "$bare_first" 2 "$work/cold" "$work/bare" 2.5
summary "native launch frame on 2 cores, cache kept" "at most 1.2 x bare" "$bare_first, on the same 2 cores" 1 "$work/warm2" "$work/bare2" 1.2
summary "native complete consent screen on 2 cores, cache kept" "at most 2.0 x bare" "$bare_first, on the same 2 cores" 2 "$work/warm2" "$work/bare2" 2.0
summary "native complete consent screen on 2 cores, empty cache" "at most 2.5 x bare" "$bare_first, on the same 2 cores" 2 "$work/cold2" "$work/bare2" 2.5
summary "native start, whole run, cache kept" "at most 1.5 x bare" "a bare SDL start's whole run" 3 "$work/warm" "$work/bare" 1.5
summary "native start, whole run, empty cache" "at most 1.5 x bare" "a bare SDL start's whole run" 3 "$work/cold" "$work/bare" 1.5
