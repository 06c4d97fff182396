#!/usr/bin/env python3
"""Finds the runnable examples in the docs and writes each to a file CTest runs.

    doc_examples.py SOURCE_DIR OUT_DIR

Runnable examples are fenced code blocks:
  ```scenario      a whole scenario file; its header lines (# args:, # prefs:, # expect-exit:, ...)
                   are those of tests/scenarios/ (tests/automation.cmake)
  ```sh            every line that runs build/tidyup with --headless; a comment
                   "# exits N ..." says the exit code it must end with (default 0)
  ```cpp           a whole file when its first line is "// file: PATH": a .cpp is compiled as a
                   file of the game would be, and when PATH is a file of the source tree the
                   rest of the block must be that file, word for word

For each it writes OUT_DIR/NAME.scenario, OUT_DIR/NAME.command (the arguments, one a line, then
"exit N") or OUT_DIR/NAME.cpp (or .h) with OUT_DIR/NAME.path, NAME being the doc's name and the
example's line. Relative paths
in a command that name a file of the source tree are made absolute, so the run can take place in
a folder of its own; other relative paths (outputs) land in that folder.
"""
import os
import re
import shlex
import sys

def fenced_blocks(text):
    """(info, first line number of the body, body lines) of every fenced block."""
    blocks, info, start, body = [], None, 0, []
    for number, line in enumerate(text.splitlines(), 1):
        fence = re.match(r"^```(.*)$", line)
        if fence and info is None:
            info, start, body = fence.group(1).strip(), number + 1, []
        elif fence:
            blocks.append((info, start, body))
            info = None
        elif info is not None:
            body.append(line)
    return blocks


def command_lines(body, first):
    """(line number, argument words, exit code) of each headless run of the game in a block."""
    joined, start = "", None
    for offset, line in enumerate(body):
        start = first + offset if start is None else start
        if line.endswith("\\"):
            joined += line[:-1] + " "
            continue
        line, number, joined, start = joined + line, start, "", None
        if not re.match(r"^\s*(\S*/)?build/tidyup\s", line):
            continue
        exits = re.search(r"#\s*exits\s+(\d+)\b", line)
        words = shlex.split(line, comments=True)
        if len(words) < 2 or not words[0].endswith("build/tidyup") or "--headless" not in words:
            continue
        yield number, words[1:], int(exits.group(1)) if exits else 0


def absolute(word, source_dir):
    if word.startswith("-") or os.path.isabs(word):
        return word
    path = os.path.join(source_dir, word)
    return path if os.path.exists(path) else word


def main():
    source_dir, out_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        os.remove(os.path.join(out_dir, old))
    docs = ["README.md"] + sorted(
        "docs/" + f for f in os.listdir(os.path.join(source_dir, "docs")) if f.endswith(".md"))
    for doc in docs:
        with open(os.path.join(source_dir, doc), encoding="utf-8") as f:
            text = f.read()
        stem = os.path.splitext(os.path.basename(doc))[0]
        for info, first, body in fenced_blocks(text):
            kind = info.split()[0] if info else ""
            if kind == "scenario":
                name = f"{stem}.line{first}"
                with open(os.path.join(out_dir, name + ".scenario"), "w") as out:
                    out.write("\n".join(body) + "\n")
            elif kind == "sh":
                for number, args, code in command_lines(body, first):
                    name = f"{stem}.line{number}"
                    with open(os.path.join(out_dir, name + ".command"), "w") as out:
                        for word in args:
                            out.write(absolute(word, source_dir) + "\n")
                        out.write(f"exit {code}\n")
            elif kind == "cpp" and body and body[0].startswith("// file: "):
                name = f"{stem}.line{first}"
                path = body[0][len("// file: "):].strip()
                extension = os.path.splitext(path)[1] or ".cpp"
                with open(os.path.join(out_dir, name + extension), "w") as out:
                    out.write("\n".join(body[1:]) + "\n")
                with open(os.path.join(out_dir, name + ".path"), "w") as out:
                    out.write(path + "\n")


if __name__ == "__main__":
    main()
