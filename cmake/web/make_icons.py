#!/usr/bin/env python3
"""The home-screen icons, made from our own art: the feather duster (assets/sprites/bathroom/
duster.svg) tilted on a rounded square of the loading screen's sky blue, rasterised with
rsvg-convert at the sizes browsers ask for. The maskable icon keeps the duster inside the middle
80 %, which a launcher may cut to a circle.

    make_icons.py DUSTER_SVG OUT_DIR     writes OUT_DIR/icon-SIZE.png, icon-maskable-512.png,
                                         apple-touch-icon.png; prints the manifest's icon list"""
import json
import os
import re
import subprocess
import sys

SKY = "#6cc3e8"
SIZES = (48, 72, 96, 144, 192, 512)


def inner_art(svg_text, path):
    """What is between the picture's <svg> and </svg>, and its viewBox size."""
    head = re.search(r"<svg\b[^>]*>", svg_text)
    tail = svg_text.rfind("</svg>")
    box = re.search(r'viewBox="\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*"', head.group(0)) if head else None
    if not head or tail < 0 or not box:
        raise SystemExit(f"{path}: not an <svg> with a viewBox starting at 0 0")
    return svg_text[head.end():tail], float(box.group(1)), float(box.group(2))


def icon_svg(art, width, height, share, rounded):
    """A 512 square: the background, the art scaled so its height is `share` of the square."""
    scale = 512 * share / height
    corner = 96 if rounded else 0
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
            f'<rect width="512" height="512" rx="{corner}" fill="{SKY}"/>'
            f'<g transform="translate(256 262) rotate(-32) scale({scale:.4f}) '
            f'translate({-width / 2:.2f} {-height / 2:.2f})">{art}</g></svg>')


def rasterise(svg, size, out):
    subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output", out],
                   input=svg.encode(), check=True)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, out_dir = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        art, width, height = inner_art(f.read(), source)
    os.makedirs(out_dir, exist_ok=True)
    plain = icon_svg(art, width, height, 0.84, rounded=True)
    maskable = icon_svg(art, width, height, 0.62, rounded=False)
    icons = []
    for size in SIZES:
        name = f"icon-{size}.png"
        rasterise(plain, size, os.path.join(out_dir, name))
        icons.append({"src": f"icons/{name}", "sizes": f"{size}x{size}", "type": "image/png",
                      "purpose": "any"})
    rasterise(maskable, 512, os.path.join(out_dir, "icon-maskable-512.png"))
    icons.append({"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png",
                  "purpose": "maskable"})
    # Home screens that read no manifest take a square without transparency.
    rasterise(icon_svg(art, width, height, 0.84, rounded=False), 180,
              os.path.join(out_dir, "apple-touch-icon.png"))
    print(json.dumps(icons))


if __name__ == "__main__":
    main()
