"""The page as an app on a family's phone, each check in a browser of its own: what Chromium
reports of its install criteria, a reload and a room with the network off, the game held while
the page is hidden (the clock stands still, the sound goes silent) and going on once shown, the
stars of a finished room after a reload, the files sent compressed with the right headers, and
a new build taking over from the old. The first frame's own checks are in first_frame.py."""
import gzip
import os
import re
import subprocess
import time
import urllib.request

from page import Failed
from png import pixel, read_png

# The star on a finished room's button (assets/sprites/shell/star.svg).
STAR_YELLOW = (0xff, 0xd8, 0x66)


def await_value(page, expression, timeout=30):
    result = page.b.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                              "awaitPromise": True}, timeout=timeout)
    if "exceptionDetails" in result:
        raise Failed(f"{expression}: {result['exceptionDetails'].get('text')}")
    return result["result"].get("value")


def check_installable(page):
    """The manifest and the worker as Chromium sees them: no errors, nothing missing. The page
    names its manifest only after the first frame, so it is waited for a moment."""
    deadline = time.time() + 10
    manifest = page.b.send("Page.getAppManifest")
    while not manifest.get("data") and time.time() < deadline:
        page.pause(0.2)
        manifest = page.b.send("Page.getAppManifest")
    if manifest.get("errors") or not manifest.get("data"):
        raise Failed(f"the manifest has errors: {manifest.get('errors')} ({manifest.get('url')})")
    errors = page.b.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
    if errors:
        raise Failed(f"Chromium would not install the page: {errors}")
    wanted = {"display": "fullscreen", "orientation": "landscape", "short_name": "Tidy Up"}
    parsed = page.evaluate(f"JSON.parse({manifest['data']!r})")
    wrong = {k: parsed.get(k) for k, v in wanted.items() if parsed.get(k) != v}
    sizes = {icon["sizes"] for icon in parsed.get("icons", [])}
    if wrong or not {"192x192", "512x512"} <= sizes:
        raise Failed(f"the manifest says {wrong}, icons {sorted(sizes)}")


def wait_controlled(page):
    """Until the service worker has cached every file and answers for the page."""
    return await_value(page, """navigator.serviceWorker.ready.then(() =>
        navigator.serviceWorker.controller ? true : new Promise((done) =>
            navigator.serviceWorker.addEventListener("controllerchange", () => done(true))))
        .then(() => caches.keys())""")


def check_offline(page, served, play_room):
    """Reloads with the network off (DevTools emulation) and plays a room from the cache."""
    caches = wait_controlled(page)
    if len([name for name in caches if name.startswith("tidyup-")]) != 1:
        raise Failed(f"one cache of this build expected, found {caches}")
    page.b.send("Network.enable")
    page.b.send("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        del served[:]
        page.reload()
        play_room(page)
        # The browser itself still looks for a new worker (DevTools' emulation is the page's);
        # everything the page asked for must have come from the cache.
        asked = [path for path, _ in served if path != "/service-worker.js"]
        if asked:
            raise Failed(f"offline, yet the server was asked for {asked}")
    finally:
        page.b.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


AUDIO_TAP = """(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const inner = node.onaudioprocess;
    window.tidyPeaks = [];
    node.onaudioprocess = (e) => {
        inner.call(node, e);
        const data = e.outputBuffer.getChannelData(0);
        let peak = 0;
        for (let i = 0; i < data.length; ++i) peak = Math.max(peak, Math.abs(data[i]));
        tidyPeaks.push([performance.now(), peak]);
        if (tidyPeaks.length > 4000) tidyPeaks.shift();
    };
    return true;
})()"""


def loudest(page, seconds):
    """The loudest sample the game sent to the speaker in the last `seconds`; 0 for silence
    or for no sound sent at all."""
    return page.evaluate(f"""(() => {{
        const since = performance.now() - {seconds * 1000};
        return tidyPeaks.filter((p) => p[0] >= since).reduce((m, p) => Math.max(m, p[1]), 0);
    }})()""")


def game_clock(page):
    frame, seconds = page.evaluate("Module.ccall('tidy_clock', 'string', [], [])").split()
    return int(frame), float(seconds)


def wait_visibility(page, state, timeout=5):
    deadline = time.time() + timeout
    while page.evaluate("document.visibilityState") != state:
        if time.time() > deadline:
            raise Failed(f"the page never became {state}")
        page.pause(0.05)


def check_hidden_and_shown(page):
    """In a room with its music on: another tab in front hides the page; the game must stand
    still and fall silent, and go on where it was once the page is in front again."""
    if not page.evaluate(AUDIO_TAP):
        raise Failed("cannot listen to the game's sound")
    page.pause(1.5)
    if loudest(page, 1.0) < 0.001:
        raise Failed("the room's music is not heard before the page is hidden")
    other = page.b.send("Target.createTarget", {"url": "about:blank"}, session=False)
    page.b.send("Target.activateTarget", {"targetId": other["targetId"]}, session=False)
    wait_visibility(page, "hidden")
    page.pause(1.0)  # the music's fade
    held = game_clock(page)
    page.pause(2.0)
    still = game_clock(page)
    if still != held:
        raise Failed(f"hidden, the game went on: frame and game time {held} then {still}")
    if loudest(page, 1.5) > 0.0005:
        raise Failed(f"hidden, the game is still heard (peak {loudest(page, 1.5):.4f})")
    page.b.send("Target.closeTarget", {"targetId": other["targetId"]}, session=False)
    page.b.send("Page.bringToFront")
    wait_visibility(page, "visible")
    shown_at = time.time()
    page.pause(1.5)
    back = game_clock(page)
    ran = back[1] - still[1]
    if back[0] <= still[0] or ran > time.time() - shown_at + 0.25:
        raise Failed(f"shown, the game did not go on where it was: {still} then {back}"
                     f" ({ran:.2f} game seconds in {time.time() - shown_at:.2f} s)")
    if loudest(page, 0.8) < 0.001:
        raise Failed("shown again, the music did not come back")
    return ran


def wait_saved(page, timeout=10):
    """Until the store's copy in IndexedDB is written (runtime/platform/web/web_events.cpp)."""
    deadline = time.time() + timeout
    while page.evaluate("Module.tidyUnsaved || 0"):
        if time.time() > deadline:
            raise Failed(f"the store was not copied to IndexedDB within {timeout} s")
        page.pause(0.05)


def selection_picture(page):
    """The level selection as drawn, and where rooms 1 and 2 would show their stars."""
    page.tap("play")
    page.point("level1")
    page.pause(1.5)
    ratio = page.viewport["ratio"]
    spots = [tuple(int(v * ratio) for v in page.point(f"level{n}/1")) for n in (1, 2)]
    return read_png(page.screenshot()), spots


def star_drawn(image, spot):
    """Whether the star's yellow is drawn at the spot, the star's middle."""
    return all(abs(c - w) <= 24 for c, w in zip(pixel(image, *spot)[:3], STAR_YELLOW))


def check_stars_after_reload(page, base_url, before):
    """The built-in player finishes room 1; after a reload the selection shows its star where
    it showed none before, and room 2, never finished, is drawn as it was."""
    page.url = base_url + "&autoplay&level=1"
    page.load()
    page.wait_console("autoplay: level 1 finished", 120)
    if not page.has_event("store", "room_done.1"):
        raise Failed("finishing room 1 stored no star")
    wait_saved(page)
    page.url = base_url
    page.load()
    page.wait_game_event("scene", "1")
    after = selection_picture(page)
    (old, spots), (new, _) = before, after
    if star_drawn(old, spots[0]) or not star_drawn(new, spots[0]):
        raise Failed(f"after a reload the finished room 1 has no star on the selection (at"
                     f" {spots[0]}: {pixel(old, *spots[0])} before, {pixel(new, *spots[0])} after)")
    if star_drawn(new, spots[1]) != star_drawn(old, spots[1]):
        raise Failed("room 2, never finished, changed on the selection")


def check_encodings(base, served):
    """The module's files went to the browser compressed, and the server answers each way."""
    module = [(path, enc) for path, enc in served if path.startswith("/tidyup.")]
    plain = [path for path, enc in module if not enc]
    if not module or plain:
        raise Failed(f"the module's files were sent uncompressed: {plain or 'none asked for'}")
    wasm = next(path for path, _ in module if path.endswith(".wasm"))
    with urllib.request.urlopen(base + wasm) as plain_answer:
        raw = plain_answer.read()
    for encoding, decode in (("br", brotli_decode), ("gzip", gzip.decompress)):
        request = urllib.request.Request(base + wasm, headers={"Accept-Encoding": encoding})
        with urllib.request.urlopen(request) as answer:
            sent = answer.headers.get("Content-Encoding")
            if sent != encoding or decode(answer.read()) != raw:
                raise Failed(f"asked for {encoding}, the wasm came as {sent} or decoded wrong")
            if "immutable" not in answer.headers.get("Cache-Control", ""):
                raise Failed(f"{wasm}: Cache-Control {answer.headers.get('Cache-Control')}")
    for name in ("/index.html", "/service-worker.js"):
        with urllib.request.urlopen(base + name) as answer:
            if answer.headers.get("Cache-Control") != "no-cache":
                raise Failed(f"{name}: Cache-Control {answer.headers.get('Cache-Control')}")
    return sorted({enc for _, enc in module})


def brotli_decode(data):
    return subprocess.run(["brotli", "--decompress", "--stdout"], input=data,
                          capture_output=True, check=True).stdout


def check_no_browser_gestures(page):
    """Long press, selection, double-tap zoom and pull-to-refresh are all the page's own."""
    styles = page.evaluate("""(() => { const s = getComputedStyle(document.body);
        return [s.touchAction, s.overscrollBehaviorY, s.userSelect || s.webkitUserSelect]; })()""")
    if styles != ["none", "none", "none"]:
        raise Failed(f"the page lets the browser have gestures: touch-action, overscroll, "
                     f"user-select are {styles}")
    kept = page.evaluate("""["contextmenu", "dblclick", "selectstart"].filter((type) =>
        document.getElementById("canvas").dispatchEvent(
            new Event(type, {bubbles: true, cancelable: true})))""")
    if kept:
        raise Failed(f"the browser would still act on {kept}")
    try:
        page.wait_console("tidyup: screen: fullscreen", 5)
    except Failed:
        raise Failed("the first touch did not ask for the full screen and landscape")


def check_new_build_replaces_old(page, folder):
    """A new build on the server (here a copy of the page whose worker and index.html changed):
    the running page's worker fetches and installs it in the background while the old build
    still serves; once no page of the old build is open, the new one serves and the old cache is
    gone whole. `folder` is the served copy, changed here."""
    old_caches = wait_controlled(page)
    sw_path, page_path = os.path.join(folder, "service-worker.js"), os.path.join(folder, "index.html")
    with open(sw_path, encoding="utf-8") as f:
        worker = f.read()
    build = re.search(r'const BUILD = "([0-9a-f]+)"', worker).group(1)
    with open(sw_path, "w", encoding="utf-8") as f:
        f.write(worker.replace(build, build[::-1]))
    with open(page_path, "a", encoding="utf-8") as f:
        f.write("<!-- the next build -->\n")
    for path in (sw_path, page_path):  # the compressed copies would still be the old build's
        for suffix in (".br", ".gz"):
            os.remove(path + suffix)
    page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())")
    deadline = time.time() + 60
    while True:
        state = await_value(page, """navigator.serviceWorker.getRegistration().then((r) =>
            [r.installing, r.waiting, r.active].map((w) => w ? w.state : null))""")
        if state[1] == "installed":
            break
        if time.time() > deadline:
            raise Failed(f"the new build's worker was never installed (installing, waiting,"
                         f" active: {state})")
        page.pause(0.2)
    both = await_value(page, "caches.keys()")
    seen = await_value(page, "fetch('index.html').then((r) => r.text())")
    if len(both) != 2 or "the next build" in seen:
        raise Failed(f"while the old build's page is open: caches {both}, and it got"
                     f" {'the new' if 'the next build' in seen else 'its own'} index.html")
    page.b.send("Page.navigate", {"url": "about:blank"})
    page.pause(1.0)
    page.load()
    after = await_value(page, "caches.keys()")
    seen = await_value(page, "fetch('index.html').then((r) => r.text())")
    if after != ["tidyup-" + build[::-1]] or "the next build" not in seen:
        raise Failed(f"the new build did not take over whole: caches {old_caches} then {after}")
