#!/usr/bin/env python3
"""Turns one of our short Markdown documents (headings, paragraphs, lists) into a plain HTML
page for the browser build, which opens it in a new tab. Usage: page_from_markdown.py IN OUT"""
import html
import re
import sys


def inline(text):
    text = html.escape(text)
    text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
    return re.sub(r"`(.+?)`", r"<code>\1</code>", text)


def convert(lines):
    out, para, items, title = [], [], [], "Tidy Up"

    def flush():
        if para:
            out.append("<p>" + inline(" ".join(para)) + "</p>")
            para.clear()
        if items:
            out.append("<ul>" + "".join("<li>" + inline(i) + "</li>" for i in items) + "</ul>")
            items.clear()

    for raw in lines:
        line = raw.rstrip()
        heading = re.match(r"(#{1,6})\s+(.*)", line)
        if heading:
            flush()
            level = len(heading.group(1))
            if level == 1:
                title = heading.group(2)
            out.append(f"<h{level}>{inline(heading.group(2))}</h{level}>")
        elif re.match(r"\s*[-*]\s+", line):
            if para:
                flush()
            items.append(re.sub(r"^\s*[-*]\s+", "", line))
        elif not line.strip():
            flush()
        elif items and raw.startswith(" "):
            items[-1] += " " + line.strip()
        else:
            para.append(line.strip())
    flush()
    return title, "\n".join(out)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        title, body = convert(f.readlines())
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(title)}</title>
<style>body {{ font: 18px/1.5 sans-serif; max-width: 40em; margin: 2em auto; padding: 0 1em; }}</style>
</head><body>
{body}
</body></html>
"""
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
