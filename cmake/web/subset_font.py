#!/usr/bin/env python3
"""Writes the font the page packs: only the characters a text of the game can hold, without the
layout tables SDL_ttf never reads (it has no shaper) and without hinting instructions; outlines
and metrics stay the font's own. About a third of the font's download.

The characters kept are every Latin letter, digit and punctuation mark a language of ours may
need, and every character written anywhere in the content (the scenes, levels and translations:
assets/**/*.json and *.po), so a new text in a new language is covered without a change here.

    subset_font.py FONT OUT ASSETS_DIR      (needs fontTools: Debian's python3-fonttools)"""
import os
import sys

from fontTools import subset

# Latin and its supplements to Latin Extended-A, general punctuation, the euro sign.
RANGES = ((0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x20AC, 0x20AC))


def content_characters(assets):
    found = set()
    for root, _, names in os.walk(assets):
        for name in names:
            if name.endswith((".json", ".po")):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    found.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return found


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    source, out, assets = sys.argv[1:]
    wanted = {c for low, high in RANGES for c in range(low, high + 1)} | content_characters(assets)
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GDEF", "GPOS", "GSUB"]
    # No hinting instructions: FreeType's own hinter lines the glyphs up instead, and they were
    # a third of what was left to download.
    options.hinting = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
