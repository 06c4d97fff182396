#!/usr/bin/env python3
"""Counts the stacks that build/tidy_frame_allocs.so writes with FRAME_ALLOCS_TRACE by where
they come from: the game's own innermost function on the stack (its file and line) and the
innermost named library function under it, with how many allocations a traced frame each made.

    bench/startup/frame_allocs_sites.py TRACE_FILE GAME_BINARY [--top N] [--without-turned]
                                        [--without-player]

--without-turned leaves out what SDL's turned copies allocate (SDL_RenderCopyEx on the stack);
--without-player what the built-in player allocates in its own thinking (the stacks it marks).
"""
import argparse
import collections
import re
import subprocess

FRAME = re.compile(r"^(?P<obj>[^(\[]+)\((?P<sym>[^)+]*)(\+0x(?P<off>[0-9a-f]+))?\)\s*\[0x[0-9a-f]+\]")


def read_stacks(path, without_player=False):
    frames_seen, stacks, stack = set(), [], None
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("@ frame "):
                frames_seen.add(int(line.split()[2]))
                stack = [] if not (without_player and line.rstrip().endswith(" player")) else None
                if stack is not None:
                    stacks.append(stack)
            elif stack is not None:
                m = FRAME.match(line.strip())
                if m:
                    stack.append((m["obj"], m["sym"], int(m["off"] or "0", 16)))
    return stacks, len(frames_seen)


def resolve(binary, offsets):
    """Function and file:line of each offset in the game binary (return addresses, so one less)."""
    offsets = sorted(offsets)
    if not offsets:
        return {}
    out = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + [hex(o - 1) for o in offsets],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    names = {}
    for i, o in enumerate(offsets):
        func, place = out[2 * i], out[2 * i + 1]
        names[o] = (func, re.sub(r".*/(?=[^/]+/[^/]+$)", "", place.split(" ")[0]))
    return names


NOT_OURS = ("std::", "__gnu", "void std::", "operator new", "nlohmann::json_abi_v3_11_2::detail")


def describe(frame):
    if frame is None:
        return "?"
    obj, sym, off = frame
    lib = obj.split("/")[-1]
    return f"{sym} ({lib})" if sym else f"{lib} +{off:#x}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("trace")
    ap.add_argument("binary")
    ap.add_argument("--top", type=int, default=40)
    ap.add_argument("--without-turned", action="store_true")
    ap.add_argument("--without-player", action="store_true")
    a = ap.parse_args()
    stacks, frames = read_stacks(a.trace, a.without_player)
    if a.without_turned:
        stacks = [s for s in stacks if not any(sym.startswith("SDL_RenderCopyEx") for _, sym, _ in s)]
    game = a.binary.split("/")[-1]
    ours = {off for s in stacks for obj, sym, off in s if obj.endswith(game) and not sym}
    names = resolve(a.binary, ours)
    sites = collections.Counter()
    for s in stacks:
        s = [f for f in s if not f[0].endswith("tidy_frame_allocs.so")]
        first_ours = next((i for i, f in enumerate(s) if f[0].endswith(game) and f[2] in names
                           and not names[f[2]][0].startswith(NOT_OURS)), len(s))
        mine = (names[s[first_ours][2]][0][:90] + "  " + names[s[first_ours][2]][1]
                if first_ours < len(s) else "(no game frame: another thread)")
        # What the game called: the library function just inside its own frame.
        called = s[first_ours - 1] if 0 < first_ours <= len(s) else (s[-1] if s else None)
        sites[(mine, describe(called))] += 1
    print(f"{len(stacks)} allocations in {frames} traced frames")
    for (mine, library), n in sites.most_common(a.top):
        print(f"{n / max(frames, 1):8.2f} a frame  {mine}\n{'':20}{library}")


if __name__ == "__main__":
    main()
