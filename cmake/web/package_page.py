#!/usr/bin/env python3
"""Turns the built page in OUT_DIR into an installable, offline web app:

- the module's files get their content's hash in their names (tidyup.<hash>.wasm), so a host can
  let browsers keep them for a year: a new build has new names, never a stale file;
- index.html is told those names (its scripts, the hints that fetch the first screen's files
  all at once, and where the module finds its wasm and data);
- manifest.webmanifest names the app, its icons (from make_icons.py), colours and orientation;
- service-worker.js gets the build's id and the list of every file the page needs: it caches them
  all at install under a name of that build, so a new build's cache replaces the old one whole;
- every file gets a .gz (gzip -9) and a .br (brotli -q 11) beside it, for the server to send.

    package_page.py OUT_DIR ICONS_JSON"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

MODULE_FILES = ("tidyup.js", "tidyup.wasm", "tidyup.data", "tidyup-rooms.js", "tidyup-rooms.data")
THEME = "#6cc3e8"
# Never cached by the service worker, nor listed: the worker itself, and the compressed copies.
UNLISTED = {"service-worker.js"}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def replace_marker(text, marker, value, path):
    if marker not in text:
        raise SystemExit(f"{path}: the marker {marker} is missing")
    return text.replace(marker, value)


def version_module(out):
    """Renames the module's files to carry their hash; the map from old name to new."""
    names = {}
    for name in MODULE_FILES:
        stem, ext = name.rsplit(".", 1)
        versioned = f"{stem}.{digest(os.path.join(out, name))[:12]}.{ext}"
        os.replace(os.path.join(out, name), os.path.join(out, versioned))
        names[name] = versioned
    return names


def preload_links(names):
    """The page's hints for the module's files. "crossorigin" because the module fetches the
    wasm and the data in CORS mode: a hint in another mode would be fetched a second time."""
    return "\n".join([
        f'<link rel="preload" href="{names["tidyup.wasm"]}" as="fetch" type="application/wasm"'
        ' crossorigin>',
        f'<link rel="preload" href="{names["tidyup.data"]}" as="fetch" crossorigin>',
        f'<link rel="preload" href="{names["tidyup.js"]}" as="script">'])


def write_page(out, names):
    path = os.path.join(out, "index.html")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = replace_marker(text, "/*@TIDY_BUILT_FILES@*/", json.dumps(names), path)
    text = replace_marker(text, "<!--@TIDY_PRELOAD@-->", preload_links(names), path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_manifest(out, icons):
    manifest = {
        "id": "./",
        "name": "Tidy Up",
        "short_name": "Tidy Up",
        "description": "A calm tidying game for young children.",
        "start_url": "./index.html",
        "scope": "./",
        "display": "fullscreen",
        # Where a browser has no full screen for apps, the next best: no browser bar.
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "theme_color": THEME,
        "background_color": THEME,
        "icons": icons,
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


def page_files(out):
    files = []
    for root, _, names in os.walk(out):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), out).replace(os.sep, "/")
            if not rel.endswith((".gz", ".br")) and rel not in UNLISTED:
                files.append(rel)
    return sorted(files)


def write_service_worker(out, files):
    build = hashlib.sha256("".join(f + digest(os.path.join(out, f)) for f in files).encode())
    path = os.path.join(out, "service-worker.js")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = replace_marker(text, "@TIDY_BUILD@", build.hexdigest()[:16], path)
    # "./" too: a page opened at the folder's address is index.html.
    text = replace_marker(text, "/*@TIDY_FILES@*/", json.dumps(["./"] + files), path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return build.hexdigest()[:16]


def compress_all(out):
    for root, _, names in os.walk(out):
        for name in names:
            if name.endswith((".gz", ".br")):
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            # mtime 0: the same build gives the same bytes.
            with open(path + ".gz", "wb") as f:
                f.write(gzip.compress(data, compresslevel=9, mtime=0))
            subprocess.run(["brotli", "--force", "--quality=11", "--output=" + path + ".br", path],
                           check=True)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    out, icons_json = sys.argv[1], sys.argv[2]
    with open(icons_json, encoding="utf-8") as f:
        icons = json.load(f)
    names = version_module(out)
    write_page(out, names)
    write_manifest(out, icons)
    build = write_service_worker(out, page_files(out))
    compress_all(out)
    print(f"web: build {build}: {', '.join(names.values())}")


if __name__ == "__main__":
    main()
