#!/bin/sh
# Heap allocations of the whole process a presented frame, in every level played by the built-in
# player: each level of assets/levels/ is played once with --level N --autoplay in a window on
# SDL's dummy video and audio drivers with the software renderer, build/tidy_frame_allocs.so
# preloaded (every thread's malloc, calloc, realloc and aligned allocations between presents).
# Counted: the level's frames from its 30th until the next scene loads (the celebration
# included, the scene's build and first frames not), on a second play of the level, so the
# pictures come from the disk cache as on any start but the first. Prints per level the presented frames
# counted and the median, 90th percentile and most allocations of one; the goal is none.
# The same for the game's own ("game": all but what the built-in player allocates in its own
# thinking, which is a test tool's), and for those made inside SDL's turned copies alone
# ("turned"). With BENCH_SUMMARY=FILE it appends one summary line a level to FILE
# (bench/report.py), the game's own; FRAME_ALLOCS_KEEP=DIR keeps every run's counts and event
# log there.
#
#   bench/startup/frame_allocs.sh [BUILD_DIR] [JOBS]      (default: build 3 levels at a time)
set -eu
build=${1:-build}
jobs=${2:-3}
game="$build/tidyup"
hook="$build/tidy_frame_allocs.so"
for p in "$game" "$hook"; do
    [ -e "$p" ] || { echo "frame_allocs.sh: no $p (cmake --build --preset release)" >&2; exit 1; }
done
hook=$(cd "$(dirname "$hook")" && pwd)/$(basename "$hook")
here=$(cd "$(dirname "$0")" && pwd)
levels_dir="$here/../../assets/levels"
if [ -n "${FRAME_ALLOCS_KEEP:-}" ]; then
    work=$FRAME_ALLOCS_KEEP
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
load=$(cut -d' ' -f1-3 /proc/loadavg)
when=$(date -u +%FT%TZ)

# The level numbers, as the game numbers its level files: the numbers their names start with
# ("7_8_cafe" is levels 7 and 8).
levels=$(for f in "$levels_dir"/*.json; do basename "$f" .json | grep -o '^[0-9_]*' | tr '_' '\n'; done |
    grep . | sort -n -u)

# One level's run: its counts in $work/N.counts, its events in $work/N.events.
play() {
    n=$1
    mkdir -p "$work/$n"
    # The level is played once first, so its pictures are in the disk cache as after any earlier
    # game: making a picture is not a frame's work, and a first run would count it.
    XDG_CACHE_HOME="$work/$n/cache" "$game" --level "$n" --autoplay --max-seconds 240 \
        --prefs "$work/$n/prefs" >/dev/null 2>&1 || true
    XDG_CACHE_HOME="$work/$n/cache" FRAME_ALLOCS_FILE="$work/$n.counts" LD_PRELOAD="$hook" \
        "$game" --level "$n" --autoplay --max-seconds 240 --prefs "$work/$n/prefs" \
        --events "$work/$n.events" >"$work/$n.log" 2>&1 ||
        echo "frame_allocs.sh: level $n ended with $? (see the rows' frame counts)" >&2
}

running=0
for n in $levels; do
    play "$n" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

# The presented frames of the level's own scene, each past its scene's first 29 frames.
busy_counts() {
    n=$1
    awk '
        FNR == NR {
            if ($0 ~ /"kind":"scene"/) {
                match($0, /"frame":[0-9]+/)
                f = substr($0, RSTART + 8, RLENGTH - 8) + 0
                match($0, /"value":"[^"]*"/)
                v = substr($0, RSTART + 9, RLENGTH - 10)
                if (scenes == 0) level = v
                start[scenes] = f; name[scenes++] = v
            }
            next
        }
        {
            frame = $2 + 0
            s = -1
            for (i = 0; i < scenes; i++) if (start[i] <= frame) s = i
            if (s >= 0 && name[s] == level && frame >= start[s] + 29) print $1, $3, $1 - $4
        }' "$work/$n.events" "$work/$n.counts"
}

# Count, median, 90th percentile and largest of the numbers on stdin, one a line.
spread() {
    sort -n | awk '{v[NR] = $1} END {
        if (NR == 0) { print 0, 0, 0, 0; exit }
        p = int(NR * 0.9); if (p < NR * 0.9) p++
        print NR, v[int((NR + 1) / 2)], v[p], v[NR]
    }'
}

echo "heap allocations a presented frame, whole process, software renderer, dummy driver; load $load"
echo "                      all                  the game's own       in turned copies"
echo "  level  frames   median    p90    max   median    p90    max   median    p90    max"
for n in $levels; do
    busy_counts "$n" >"$work/$n.busy"
    all=$(cut -d' ' -f1 "$work/$n.busy" | spread)
    turned=$(cut -d' ' -f2 "$work/$n.busy" | spread)
    game=$(cut -d' ' -f3 "$work/$n.busy" | spread)
    echo "$n $all $game $turned" | awk '{
        if ($2 == 0) printf "  %5s  (no frames counted)\n", $1
        else printf "  %5s  %6d   %6d %6d %6d   %6d %6d %6d   %6d %6d %6d\n",
            $1, $2, $3, $4, $5, $7, $8, $9, $11, $12, $13
    }'
    if [ -n "${BENCH_SUMMARY:-}" ] && [ -s "$work/$n.busy" ]; then
        max=$(echo "$game" | cut -d' ' -f4)
        met=false
        [ "$max" -eq 0 ] && met=true
        printf '{"figure": "heap allocations a frame, busiest moment, level %s", "goal": "none", "yardstick": "none", "value": %s, "unit": "allocations", "yardstick_value": null, "ratio": null, "goal_ratio": 0, "met": %s, "load": "%s", "when": "%s"}\n' \
            "$n" "$max" "$met" "$load" "$when" >>"$BENCH_SUMMARY"
    fi
done
