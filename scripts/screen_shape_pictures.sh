#!/bin/sh
# Redraws docs/screenshots/shape_*.png: every level on a landscape phone (2340x1080, 19.5:9) and
# on a 4:3 tablet (2048x1536), one and a half game seconds in. Run from the source tree after a
# debug build.
set -e
game=${1:-build-debug/tidyup}
for level in 1 2 3 4 5 6 7 8 9 10; do
    for shape in phone:2340x1080 tablet:2048x1536; do
        SDL_VIDEODRIVER=dummy "$game" --headless --size "${shape#*:}" --level "$level" \
            --max-seconds 1.5 --screenshot "docs/screenshots/shape_${shape%%:*}_level$level.png"
    done
done
