#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the debug build and in the
# address/undefined-behaviour sanitizer build, then each fuzz harness briefly. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
status=0
for preset in debug asan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" || status=1
done
# Every reader of files under the fuzzers for a short while: a crash fails the run.
echo "== fuzz (15 s each) =="
scripts/fuzz.sh 15 || status=1
# The release build is the one players get: make sure it builds (its warnings differ).
echo "== release (build only) =="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" || status=1
exit $status
