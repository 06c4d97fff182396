#!/usr/bin/env python3
"""Runs the benchmarks once and prints each figure beside the yardstick measured in the same run.

    bench/report.py [BUILD_DIR] [extra Google Benchmark flags...]      (default: build)

Yardsticks: Debian's tweeny library for tween updates, a 16.7 ms frame (60 a second) for frames
and drawing, and the goals we set ourselves. The start-up figure is bench/startup/startup.sh's.
"""
import json
import os
import subprocess
import sys

FRAME_MS = 1000 / 60


def run(build, extra):
    out = subprocess.run(
        [os.path.join(build, "tidy_bench"), "--benchmark_format=json",
         "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"] + extra,
        check=True, stdout=subprocess.PIPE, env=dict(os.environ, SDL_VIDEODRIVER="dummy"),
    ).stdout
    data = json.loads(out)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b
    return data["context"], medians


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


def ns(b):
    return ms(b) * 1e6


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    context, m = run(build, sys.argv[2:])
    print(f"{context.get('host_name', '?')}: {context['num_cpus']} CPUs at "
          f"{context['mhz_per_cpu']} MHz, load {context.get('load_avg', '?')}")
    print("medians of 5 repetitions, CPU time\n")

    print("scene lookups in 5,000 objects                  goal <= 100 ns")
    for name in ("BM_FindByName", "BM_FindByNameLiteral", "BM_FindWithTag", "BM_FindAllWithTag"):
        if name in m:
            b = m[name]
            print(f"  {name:<30} {ns(b):8.1f} ns  {ns(b) / 100:5.2f} x goal  "
                  f"allocations {b.get('allocs_per_lookup', 0):.0f}")

    print("\na busy frame: 2,000 objects, 500 tweens, 200 colliders   goal <= 0.5 ms")
    if "BM_BusyFrame" in m:
        b = m["BM_BusyFrame"]
        print(f"  {'BM_BusyFrame':<30} {ms(b):8.3f} ms  {ms(b) / 0.5:5.2f} x goal  "
              f"{ms(b) / FRAME_MS:6.1%} of a 16.7 ms frame  allocations {b['allocs_per_frame']:.1f}")

    print("\ntween updates per second, ours against tweeny's in the same run   goal >= 1.00")
    for n in ("10", "100", "1000", "10000"):
        ours, ref = m.get(f"BM_TweenMovePingPong/{n}"), m.get(f"BM_ReferenceTweenMovePingPong/{n}")
        if ours and ref:
            a, r = ours["items_per_second"], ref["items_per_second"]
            print(f"  {n:>6} tweens   ours {a / 1e6:7.1f} M/s   tweeny {r / 1e6:7.1f} M/s   "
                  f"{a / r:5.2f} x tweeny")

    print("\ndrawing one still frame at 1280x720, software renderer   goal <= 4 ms")
    for name, b in sorted(m.items()):
        if name.startswith("BM_DrawLevel/"):
            print(f"  {name:<30} {ms(b):8.2f} ms  {ms(b) / 4:5.2f} x goal  "
                  f"{ms(b) / FRAME_MS:6.1%} of a 16.7 ms frame  re-rasterised "
                  f"{b['rasterised_per_frame'] + b['texts_per_frame']:.0f}")

    print("\nheap allocations a frame at each level's busiest moment   goal 0 in the engine")
    phases = ("lookups", "physics", "picking", "tweens", "particles", "draw_list", "scripts",
              "delayed")
    for name, b in sorted(m.items()):
        if name.startswith("BM_FrameAllocations/"):
            parts = "  ".join(f"{p} {b[p]:g}" for p in phases)
            print(f"  {name.split('/')[1]:<14} engine {b['engine_total']:g}   {parts}")


if __name__ == "__main__":
    main()
