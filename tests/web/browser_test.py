#!/usr/bin/env python3
"""The browser build as a child meets it: serves build-web/ on 127.0.0.1, opens it in Debian's
headless Chromium on a phone-sized touch screen, and checks that the consent screen is drawn,
that its privacy control opens our page in a new tab, that finger taps take it through Accept, Play and the first room's button into the room, that the
first tap starts the sound, that a drag in the room moves the garbage the game knows about, that
the consent survives a reload,
and that the page throws no error. Then, each in a fresh browser, the page as an app
(tests/web/app_checks.py): install criteria, offline reload and play, hidden and shown, stars
across a reload, compressed files, a new build taking over from the old, the first frame from a
cold start at full speed, with the CPU slowed 4x and on a slow link too (tests/web/first_frame.py),
the browser's gestures off, and the pipe room played at 4:3 with every room's
button on the screen. --autoplay-game DIR then lets the built-in
player finish the whole game in the browser (index.html?autoplay): every level in DIR and the
house-ad card after each; --screenshots DIR also writes the pictures in docs/screenshots.

Exit 0 when all holds; 1 when a check fails; 2 when it cannot run here (no Chromium)."""
import argparse
import os
import re
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "cmake", "web"))
import app_checks  # noqa: E402
import first_frame  # noqa: E402
from cdp import Browser, find_chromium  # noqa: E402
from page import Failed, Page  # noqa: E402
from png import read_png, pixel  # noqa: E402
from static_server import serve  # noqa: E402

# 19.5:9, a phone lying down.
PHONE = {"name": "phone", "width": 844, "height": 390, "ratio": 3}
TABLET = {"name": "tablet", "width": 1180, "height": 820, "ratio": 2}
# 4:3, an older tablet: the narrowest screen the rooms must be playable on.
TABLET_4_3 = {"name": "tablet 4:3", "width": 1024, "height": 768, "ratio": 2}


def check_drawn(page, what):
    """A drawn scene has many colours; a blank or failed canvas has one or two."""
    image = read_png(page.screenshot())
    width, height = image[0], image[1]
    colours = {pixel(image, x * width // 16, y * height // 9) for x in range(16) for y in range(9)}
    if len(colours) < 6:
        raise Failed(f"{what}: the canvas looks blank ({len(colours)} colours)")
    return len(colours)


def play_through(page, shots=None):
    """Consent, menu, the first room and a drag in it, with the checks on the way."""
    page.load()
    consent_to_room(page, shots)


def check_buttons_on_screen(page, names):
    """Every button a child must reach has its middle on the screen, not under a bar."""
    width, height = page.viewport["width"], page.viewport["height"]
    for name in names:
        x, y = page.point(name)
        if not (0 < x < width and 0 < y < height):
            raise Failed(f"\"{name}\" is at ({x:.0f}, {y:.0f}), off the {width}x{height} screen")


def consent_to_room(page, shots=None, privacy=True):
    name = page.viewport["name"]
    shot = (lambda step: os.path.join(shots, f"web_{name}_{step}.png")) if shots else (lambda s: None)
    page.point("accept")
    page.pause(0.5)  # the consent screen fades in
    check_drawn(page, "the consent screen")
    page.screenshot(shot("consent"))
    if privacy:
        page.tap("privacy")
        page.wait_new_tab("privacy.html")
    page.tap("accept")
    page.wait_game_event("store", "accept")
    # Browsers keep sound off until a gesture; the first tap must have started it.
    audio = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? "
                          "Module.SDL2.audioContext.state : 'no audio context'")
    if audio != "running":
        raise Failed(f"the sound did not start with the first tap (audio: {audio})")
    page.wait_game_event("scene", "1")
    page.point("play")
    page.pause(1.0)
    check_drawn(page, "the menu")
    page.screenshot()
    page.tap("play")
    page.point("level1")
    page.pause(1.0)
    check_buttons_on_screen(page, [f"level{n}" for n in range(1, 11)])
    page.screenshot(shot("rooms"))
    page.tap("level1")
    page.wait_game_event("scene", "2")
    page.point("garbage1")
    page.pause(1.5)
    check_drawn(page, "the room")
    page.screenshot(shot("room"))
    before = page.point("garbage1")
    seen = len(page.console)
    page.drag(before, page.point("dustbin"))
    page.pause(1.5)
    after = page.point("garbage1")
    if abs(after[0] - before[0]) + abs(after[1] - before[1]) < 20:
        raise Failed(f"the drag did not move garbage1 (from {before} to {after})")
    if not any(line.startswith("tidyup event:") for line in page.console[seen:]):
        raise Failed("the game recorded nothing during the drag")


def language_from_navigator(browser, url):
    """The page's languages choose the game's: Polish first, then English."""
    page = Page(browser, url, dict(PHONE, ratio=1))
    browser.send("Emulation.setUserAgentOverride", {
        "userAgent": page.evaluate("navigator.userAgent"), "acceptLanguage": "pl-PL,pl,en"})
    page.load()
    said = page.evaluate("navigator.languages.join(',')")
    if not said.startswith("pl-PL"):
        raise Failed(f"the browser did not take the languages asked for (it says {said})")
    chosen = [line.split()[5] for line in page.console
              if page.has_event_line(line, "call", "language") and len(line.split()) > 5]
    if chosen != ["pl"]:
        raise Failed(f"with navigator.languages {said} the game chose {chosen}, not [\"pl\"]")


def autoplay_game(page, levels, timeout=900):
    """The built-in player finishes the whole game in the browser with real input: every room,
    the house-ad card between rooms, and nothing fails."""
    page.load()
    page.wait_console("tidyup: the game ended", timeout)
    ended = next(line for line in page.console if line.startswith("tidyup: the game ended"))
    if not ended.endswith("code 0") or page.errors:
        raise Failed(f"{ended}; errors: {page.errors}; last lines: {page.console[-5:]}")
    finished = f"autoplay: all {len(levels)} levels finished"
    if not any(line.startswith(finished) for line in page.console):
        raise Failed(f"no \"{finished}\"; the page said: {page.console[-5:]}")
    opened = sum(page.has_event_line(line, "advert", "card-open") for line in page.console)
    closed = sum(page.has_event_line(line, "advert", "card-close") for line in page.console)
    if opened == 0 or opened != closed:
        raise Failed(f"the house-ad card opened {opened} times and closed {closed} times")
    return opened


def level_numbers(folder):
    """Every number in the level files' names: one file may serve two levels (7_8_cafe.json)."""
    names = os.listdir(folder) if os.path.isdir(folder) else []
    return sorted({int(n) for name in names if name.endswith(".json")
                   for n in re.findall(r"\d+", name)})


def app_checks_in_fresh_browsers(chromium, page_dir, base, served, only=None, timeline=False):
    """Each check of the page as an app in a browser of its own (a fresh profile: no cache, no
    worker, no saved files); the number of checks that failed."""
    url = base + "/index.html?log"

    def offline(page):
        page.load()
        app_checks.check_installable(page)
        app_checks.check_offline(page, served, lambda p: consent_to_room(p, privacy=False))
        return "manifest and worker valid for Chromium; reloaded offline, consent and a room played"

    def hidden(page):
        page.load()
        page.tap("accept")  # the first touch: the sound starts, the music plays
        page.wait_game_event("scene", "1")
        page.tap("play")
        page.point("level1")
        page.pause(1.0)
        page.tap("level1")
        page.wait_game_event("scene", "2")
        page.point("garbage1")
        page.pause(1.0)
        ran = app_checks.check_hidden_and_shown(page)
        return f"hidden: clock still and silent; shown: on again ({ran:.2f} game s in 1.5 s)"

    def stars(page):
        page.load()
        page.tap("accept")
        page.wait_game_event("scene", "1")
        app_checks.check_stars_after_reload(page, url, app_checks.selection_picture(page))
        return "room 1's star on the selection after a reload"

    def encodings(page):
        del served[:]
        page.load()
        sent = app_checks.check_encodings(base, served)
        return f"module sent as {sent}; br, gzip and the caching headers answered right"

    def new_build(page):
        with tempfile.TemporaryDirectory(prefix="tidyup-web-build-") as copy:
            folder = os.path.join(copy, "page")
            shutil.copytree(page_dir, folder)
            other = serve(folder)
            try:
                page.url = f"http://127.0.0.1:{other.server_address[1]}/index.html?log"
                page.load()
                app_checks.check_new_build_replaces_old(page, folder)
            finally:
                other.shutdown()
                other.server_close()
        return "installed in the background, the old build served until closed, then replaced whole"

    def first_frame_under(condition):
        def check(page):
            ms = first_frame.check(page, condition, figures)
            if timeline:
                print("  " + "\n  ".join(first_frame.timeline(page, ms)))
                tasks = first_frame.long_tasks_after(page, ms)
                print(f"  long tasks after the first frame (start, ms): {tasks}")
                longest = page.evaluate("tidyLongestFrame")
                print(f"  the longest frame after the first: {longest[1]} ms from {longest[0]} ms")
            return f"first frame {ms} ms (at most {condition[3]} ms)"
        return check

    def gestures(page):
        page.load()
        page.tap("accept")
        app_checks.check_no_browser_gestures(page)
        return "no long-press menu, selection, zoom or pull-to-refresh; full screen asked for"

    def pipe_at_4_3(page):
        page.load()
        page.tap("accept")
        page.wait_game_event("scene", "1")
        page.tap("play")
        page.point("level1")
        page.pause(1.0)
        check_buttons_on_screen(page, [f"level{n}" for n in range(1, 11)])
        page.url = url + "&autoplay&level=9"
        page.load()
        page.wait_console("autoplay: level 9 finished", 240)
        return "every room's button on the screen; the built-in player finished the pipe room"

    checks = [("install and offline", offline, PHONE), ("hidden and shown", hidden, PHONE),
              ("stars", stars, PHONE), ("compressed files", encodings, PHONE),
              ("new build", new_build, PHONE),
              ("gestures", gestures, PHONE), ("4:3", pipe_at_4_3, TABLET_4_3)]
    checks += [("first frame " + c[0], first_frame_under(c), PHONE) for c in first_frame.CONDITIONS]
    figures = {}
    failures = 0
    for name, check, viewport in checks:
        if only and name not in only:
            continue
        browser = Browser(chromium)
        page = None
        try:
            page = Page(browser, url, dict(viewport, ratio=1))
            said = check(page)
            if page.errors:
                raise Failed("page error: " + page.errors[0])
            print(f"web test ({name}, {viewport['width']}x{viewport['height']}): {said}: ok")
        except (Failed, RuntimeError) as failure:
            print(f"web test ({name}): FAILED: {failure}")
            if page:
                print("  last console lines:\n    " + "\n    ".join(page.console[-15:]))
            failures += 1
        finally:
            browser.close()
    if figures:
        print("web test: first frame from a cold start: " + ", ".join(
            f"{name} {ms} ms" for name, ms in figures.items()))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build-web", help="the built page's folder")
    parser.add_argument("--screenshots", help="also write the phone and tablet pictures here")
    parser.add_argument("--autoplay-game", metavar="LEVELS_DIR",
                        help="also let the built-in player finish the whole game (every level in"
                             " LEVELS_DIR)")
    parser.add_argument("--only", help="run only these app checks (comma-separated names, as"
                                       " printed), not the walk through the game")
    parser.add_argument("--timeline", action="store_true",
                        help="print what each first-frame check fetched, and when")
    args = parser.parse_args()

    chromium = find_chromium()
    if not chromium:
        print("web test: cannot run: no Chromium on this machine (scripts/web.sh installs it)")
        return 2
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        print(f"web test: cannot run: {args.dir}/index.html is missing (run scripts/web.sh)")
        return 2
    served = []
    server = serve(args.dir, served=served)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    url = base + "/index.html?log"
    viewports = [PHONE, TABLET] if args.screenshots else [dict(PHONE, ratio=1)]
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)
    status = 0
    only = set(args.only.split(",")) if args.only else None
    for viewport in [] if only else viewports:
        browser = Browser(chromium)
        page = None
        try:
            page = Page(browser, url, viewport)
            play_through(page, args.screenshots)
            first = page.first_frame_ms
            page.reload()
            page.pause(1.0)
            if not page.has_event("scene", "1") or page.has_event("scene", "2"):
                raise Failed("after a reload the consent screen came back (or no menu came)")
            if page.errors:
                raise Failed("page error: " + page.errors[0])
            print(f"web test ({viewport['name']} {viewport['width']}x{viewport['height']}"
                  f" @{viewport['ratio']}): consent, privacy tab, accept, play, level1, drag, reload: ok;"
                  f" first frame {first} ms after the page began loading")
        except (Failed, RuntimeError) as failure:
            print(f"web test ({viewport['name']}): FAILED: {failure}")
            if page:
                print("  last console lines:\n    " + "\n    ".join(page.console[-15:]))
            status = 1
        finally:
            browser.close()
    if app_checks_in_fresh_browsers(chromium, args.dir, base, served, only, args.timeline):
        status = 1
    browser = Browser(chromium)
    try:
        language_from_navigator(browser, url)
        print("web test: the game speaks the first of navigator.languages it knows: ok")
    except (Failed, RuntimeError) as failure:
        print(f"web test: language from navigator.languages: FAILED: {failure}")
        status = 1
    finally:
        browser.close()
    if args.autoplay_game:
        levels = level_numbers(args.autoplay_game)
        browser = Browser(chromium)
        started = time.time()
        try:
            page = Page(browser, url + "&autoplay", dict(PHONE, ratio=1))
            cards = autoplay_game(page, levels)
            print(f"web test: the built-in player finished levels {levels} and closed {cards}"
                  f" house-ad cards in {time.time() - started:.0f} s: ok")
        except (Failed, RuntimeError) as failure:
            print(f"web test: autoplay of the whole game: FAILED: {failure}")
            status = 1
        finally:
            browser.close()
    server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())
