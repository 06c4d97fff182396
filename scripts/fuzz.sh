#!/usr/bin/env bash
# Builds the libFuzzer harnesses under fuzz/ with clang and runs each for SECONDS (default 60),
# all at once, from a copy of its seed corpus (fuzz/corpus/NAME). Exits non-zero when any finds
# a crash, a leak, undefined behaviour or a hang; the input that did it is left in
# build-fuzz/artifacts/NAME/. Only some harnesses: scripts/fuzz.sh SECONDS scene store
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(scene game_settings scenario recipe store wav cache)

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for name in "${harnesses[@]}"; do
    work="build-fuzz/corpus/$name"
    artifacts="build-fuzz/artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    # A second per input is already far too slow for a reader; 2 GB is far more than any needs.
    build-fuzz/fuzz_"$name" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -artifact_prefix="$artifacts" -print_final_stats=1 \
        >"build-fuzz/$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
    name="${harnesses[$i]}"
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$name.log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz $name: $runs inputs, no crash"
    else
        echo "fuzz $name: FAILED (build-fuzz/$name.log; input in build-fuzz/artifacts/$name/)"
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "build-fuzz/$name.log" | head -8 || true
        status=1
    fi
done
exit $status
