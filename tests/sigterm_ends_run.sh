#!/usr/bin/env bash
# A window run whose sound recipe is a pipe (nobody ever writes to it) still starts, says which
# file it could not read, and ends within a second of SIGTERM: the pipe is refused at its open
# rather than waited on by the sound worker, which the closing game then waits for.
#   tests/sigterm_ends_run.sh PROGRAM ASSETS
set -u
program="$1"
assets="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/sigterm_ends_run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
rm "$work/assets/sounds/cue01.json"
mkfifo "$work/assets/sounds/cue01.json"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" \
    "$program" --assets "$work/assets" --prefs "$work/prefs.txt" --max-seconds 600 \
    >"$work/out.txt" 2>"$work/err.txt" &
game=$!
# Until the sound worker has passed the pipe (or 10 s, when it is stuck there), then a moment
# more so the game is well into its frames.
for _ in $(seq 200); do
    grep -q "cue01.json" "$work/err.txt" && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
done
sleep 0.5
kill -TERM "$game"
sent=$(date +%s%N)
while kill -0 "$game" 2>/dev/null; do
    if (( ($(date +%s%N) - sent) > 1000000000 )); then
        kill -KILL "$game"
        echo "the game was still running a second after SIGTERM"
        cat "$work/err.txt"
        exit 1
    fi
    sleep 0.02
done
wait "$game"
code=$?
echo "closed $(( ($(date +%s%N) - sent) / 1000000 )) ms after SIGTERM, exit $code"
cat "$work/err.txt"
[ "$code" -eq 0 ] || { echo "exit code $code, expected 0"; exit 1; }
grep -q "cue01.json: cannot read the recipe (is not a regular file" "$work/err.txt" ||
    { echo "the pipe was not named"; exit 1; }
