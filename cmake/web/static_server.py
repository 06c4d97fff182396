#!/usr/bin/env python3
"""Serves the built page the way a static host should (docs/web.md): a file's .br or .gz copy
when the browser takes that encoding, with Content-Encoding and Vary set; files with a content
hash in their names kept for a year; index.html, the service worker and the other unversioned
files revalidated every time.

    static_server.py DIR PORT     serves DIR on 127.0.0.1:PORT until Ctrl-C"""
import functools
import http.server
import os
import re
import sys
import threading

# tidyup.<12 hex>.wasm: scripts/web.sh names the module's files by their content.
VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def cache_control(path):
    if VERSIONED.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


def accepted(header):
    """The encodings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name and not re.search(r"q=0(\.0*)?\s*$", params.strip()):
            taken.add(name.strip().lower())
    return taken


class StaticHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}
    quiet = False
    # Every answer as (path asked for, encoding sent or None); the browser test reads it.
    served = None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        taken = accepted(self.headers.get("Accept-Encoding"))
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", cache_control(path))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if self.served is not None:
            self.served.append((self.path, encoding))
        return f

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def serve(folder, port=0, quiet=True, served=None):
    """A server on 127.0.0.1 in a thread of its own; port 0 takes a free one. `served`, a list,
    gets every answer's path and encoding."""
    handler_class = type("Watched", (StaticHandler,), {"quiet": quiet, "served": served})
    handler = functools.partial(handler_class, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    handler = functools.partial(StaticHandler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
