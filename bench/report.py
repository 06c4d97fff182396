#!/usr/bin/env python3
"""Runs the benchmarks once and prints each figure beside the yardstick measured in the same run.

    bench/report.py [BUILD_DIR] [--summary FILE] [--markdown] [--no-bench]
                    [extra Google Benchmark flags...]                    (default: build)

Yardsticks: Debian's tweeny library for tween updates, a 16.7 ms frame (60 a second) for frames
and drawing, and the goals we set ourselves.

--summary FILE  also reads the figures bench/startup/startup.sh and bench/startup/idle.sh (and
                any other script of the same format) appended to FILE, one JSON object a line:
                {"figure", "goal", "yardstick", "value", "unit", "yardstick_value", "ratio",
                 "goal_ratio", "met", "load", "when"}. A line that is not such an object is
                named (FILE:LINE) on stderr and left out; the rest is still printed and the
                exit status is 1.
--markdown      prints one markdown table instead: each figure, its goal, its yardstick, the
                figure, the ratio and whether the goal is met.
--no-bench      runs no benchmark: only the summary file's figures.
"""
import datetime
import json
import os
import subprocess
import sys

FRAME_MS = 1000 / 60
STILL_FRAME_GOAL_MS = 3
DRAG_FRAME_GOAL_MS = 6
SUMMARY_KEYS = ("figure", "goal", "yardstick", "value", "unit", "yardstick_value", "ratio",
                "goal_ratio", "met", "load", "when")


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


def level_of(name):
    """"7_8_cafe" of "BM_DrawLevel/7_8_cafe" or "BM_DragFrame/7_8_cafe/iterations:1"."""
    return name.split("/")[1]


def by_level(m, prefix):
    """The benchmarks of one family, in the levels' order."""
    found = [(name, b) for name, b in m.items() if name.startswith(prefix)]
    return sorted(found, key=lambda nb: int(level_of(nb[0]).split("_")[0]))


def row(figure, goal, yardstick, value, unit, yardstick_value, goal_ratio, met, load, when):
    ratio = value / yardstick_value if yardstick_value else None
    return {"figure": figure, "goal": goal, "yardstick": yardstick, "value": value, "unit": unit,
            "yardstick_value": yardstick_value, "ratio": ratio, "goal_ratio": goal_ratio,
            "met": met, "load": load, "when": when}


def now():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def benchmark_rows(context, m, when):
    """The benchmarks' figures in the summary format, each against its yardstick."""
    load = " ".join(f"{x:.2f}" for x in context.get("load_avg", []))
    rows = []

    def add(*args):
        rows.append(row(*args, load, when))

    for name, what in (("BM_FindByName", "find by name, 5,000 objects"),
                       ("BM_FindByNameLiteral", "find by name from a literal"),
                       ("BM_FindWithTag", "find with tag")):
        if name in m:
            v = ns(m[name])
            add(what, "at most 100 ns, no allocation", "the goal", v, "ns", 100, 1,
                v <= 100 and m[name].get("allocs_per_lookup", 0) == 0)
    if "BM_BusyFrame" in m:
        v = ms(m["BM_BusyFrame"])
        add("one busy frame: 2,000 objects, 500 tweens, 200 colliders", "at most 0.5 ms",
            "the goal", v, "ms", 0.5, 1, v <= 0.5)
    for n in ("10", "100", "1000", "10000"):
        ours, ref = m.get(f"BM_TweenMovePingPong/{n}"), m.get(f"BM_ReferenceTweenMovePingPong/{n}")
        if ours and ref:
            a, r = ours["items_per_second"] / 1e6, ref["items_per_second"] / 1e6
            add(f"tween updates, {int(n):,} running", "at least tweeny's rate",
                "tweeny, the same moves in the same run", a, "M/s", r, 1, a >= r)
    for name, b in by_level(m, "BM_DrawLevel/"):
        v = ms(b)
        add(f"a still frame, {level_of(name)}", f"at most {STILL_FRAME_GOAL_MS} ms",
            "the goal", v, "ms", STILL_FRAME_GOAL_MS, 1, v <= STILL_FRAME_GOAL_MS)
    for name, b in by_level(m, "BM_DragFrame/"):
        if "p99_ms" in b:
            v = b["p99_ms"]
            add(f"a frame while dragging, p99, {level_of(name)}",
                f"at most {DRAG_FRAME_GOAL_MS} ms at the 99th percentile", "the goal", v, "ms",
                DRAG_FRAME_GOAL_MS, 1, v <= DRAG_FRAME_GOAL_MS)
    for name, b in by_level(m, "BM_FrameAllocations/"):
        if "engine_total" in b:
            v = b["engine_total"]
            add(f"heap allocations a frame in the engine's phases, {level_of(name)}", "none",
                "", v, "a frame", None, 0, v == 0)
    return rows


def read_summary(path):
    """The summary file's figures, and a message for each line that is not one."""
    rows, problems = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip():
                continue
            try:
                entry = json.loads(line)
            except ValueError as e:
                problems.append(f"{path}:{number}: not JSON: {e}")
                continue
            if not isinstance(entry, dict):
                problems.append(f"{path}:{number}: expected a JSON object, got {line.strip()}")
                continue
            missing = [k for k in SUMMARY_KEYS if k not in entry]
            if missing:
                problems.append(f"{path}:{number}: expected the fields {', '.join(missing)}")
                continue
            if not isinstance(entry["value"], (int, float)) or isinstance(entry["value"], bool):
                problems.append(f"{path}:{number}: expected a number for value, "
                                f"got {json.dumps(entry['value'])}")
                continue
            rows.append(entry)
    return rows, problems


def number(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return str(v)
    if v == 0:
        return "0"
    if abs(v) >= 100:
        return f"{v:,.0f}"
    if abs(v) >= 10:
        return f"{v:.1f}"
    if abs(v) >= 0.1:
        return f"{v:.2f}"
    return f"{v:.3g}"


def cell(text):
    return str(text).replace("|", "\\|")


def markdown(rows):
    lines = ["| figure | goal | yardstick | yardstick's figure | figure measured | ratio | met "
             "| load, when |", "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        has_yardstick = r["yardstick_value"] is not None
        ratio = f"{number(r['ratio'])} x" if r["ratio"] is not None else ""
        lines.append("| " + " | ".join(cell(c) for c in (
            r["figure"], r["goal"], r["yardstick"],
            f"{number(r['yardstick_value'])} {r['unit']}" if has_yardstick else "",
            f"{number(r['value'])} {r['unit']}", ratio, "yes" if r["met"] else "**no**",
            f"{r['load']}, {r['when']}")) + " |")
    return "\n".join(lines)


def print_text(context, m):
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

    print(f"\ndrawing one still frame at 1280x720, software renderer   "
          f"goal <= {STILL_FRAME_GOAL_MS} ms")
    for name, b in sorted(m.items()):
        if name.startswith("BM_DrawLevel/"):
            print(f"  {name:<30} {ms(b):8.2f} ms  {ms(b) / STILL_FRAME_GOAL_MS:5.2f} x goal  "
                  f"{ms(b) / FRAME_MS:6.1%} of a 16.7 ms frame  re-rasterised "
                  f"{b['rasterised_per_frame'] + b['texts_per_frame']:.0f}")

    print(f"\na whole frame while dragging, 1280x720, software renderer   "
          f"goal p99 <= {DRAG_FRAME_GOAL_MS} ms")
    for name, b in by_level(m, "BM_DragFrame/"):
        if "p99_ms" in b:
            print(f"  {level_of(name):<30} p50 {b['p50_ms']:5.2f}  p99 {b['p99_ms']:5.2f}  "
                  f"max {b['max_ms']:5.2f} ms  {b['p99_ms'] / DRAG_FRAME_GOAL_MS:5.2f} x goal  "
                  f"({b['drag_frames']:.0f} frames)")

    print("\nheap allocations a frame at each level's busiest moment   goal 0 in the engine")
    phases = ("lookups", "physics", "picking", "tweens", "particles", "draw_list", "scripts",
              "delayed")
    for name, b in sorted(m.items()):
        if name.startswith("BM_FrameAllocations/"):
            parts = "  ".join(f"{p} {b[p]:g}" for p in phases)
            print(f"  {name.split('/')[1]:<14} engine {b['engine_total']:g}   {parts}")


def parse(argv):
    build, summary, as_markdown, bench, extra = "build", None, False, True, []
    args = list(argv)
    if args and not args[0].startswith("-"):
        build = args.pop(0)
    while args:
        a = args.pop(0)
        if a == "--summary":
            if not args:
                sys.exit("report.py: --summary needs a file")
            summary = args.pop(0)
        elif a == "--markdown":
            as_markdown = True
        elif a == "--no-bench":
            bench = False
        else:
            extra.append(a)
    return build, summary, as_markdown, bench, extra


def main():
    build, summary, as_markdown, bench, extra = parse(sys.argv[1:])
    summary_rows, problems = [], []
    if summary:
        # Read first: a wrong path is told before minutes of benchmarks, not after.
        try:
            summary_rows, problems = read_summary(summary)
        except OSError as e:
            sys.exit(f"report.py: cannot read the summary {summary}: {e.strerror}")
    rows = []
    if bench:
        started = now()
        context, m = run(build, extra)
        if not as_markdown:
            print_text(context, m)
        rows = benchmark_rows(context, m, started)
    if as_markdown:
        print(markdown(rows + summary_rows))
    elif summary_rows:
        print("\nfrom " + summary)
        print(markdown(summary_rows))
    for p in problems:
        print(f"report.py: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
