"""How long a family waits for the first frame, from a cold start (a fresh profile, the browser's
cache off): on this machine as it is, with the CPU four times slower (a cheap phone), and that
phone on a slow link (1.6 Mbit/s each way, 150 ms each way). Each condition has its budget; the
network timeline of the slow start says where its time went."""
from page import Failed

# What the first frame does without: the rooms' files and the app's manifest.
AFTER_FIRST_FRAME = ("tidyup-rooms.", "manifest.webmanifest")
# (name, CPU slowdown, network conditions or None, budget in ms)
SLOW_LINK = {"offline": False, "latency": 150, "downloadThroughput": 200000,
             "uploadThroughput": 200000}
CONDITIONS = (
    ("at full speed", 1, None, 500),
    ("with the CPU 4x slower", 4, None, 1500),
    ("with the CPU 4x slower on a slow link", 4, SLOW_LINK, 4000),
)


def measure(page, rate, network):
    """The first frame in ms after the page began loading, under the given conditions."""
    page.b.send("Network.enable")
    page.b.send("Network.setCacheDisabled", {"cacheDisabled": True})
    if network:
        page.b.send("Network.emulateNetworkConditions", network)
        slow_service_workers(page, network)
    page.b.send("Emulation.setCPUThrottlingRate", {"rate": rate})
    page.b.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_LONG_TASKS})
    page.load(timeout=120)
    if page.first_frame_ms is None:
        raise Failed("the page never said when its first frame came")
    return page.first_frame_ms


# Every task of 50 ms or more on the page's main thread, as [start ms, duration ms]; and the
# longest time between two animation frames once the first frame is drawn, with when it began:
# what a frame stood still for the work done between frames (the sounds made after the first).
WATCH_LONG_TASKS = """window.tidyLongTasks = [];
new PerformanceObserver((list) => { for (const e of list.getEntries())
    tidyLongTasks.push([Math.round(e.startTime), Math.round(e.duration)]); })
    .observe({type: "longtask", buffered: true});
window.tidyLongestFrame = [0, 0];
(() => {
  let last = null;
  const tick = () => {
    const now = performance.now();
    if (window.tidyFirstFrameMs !== undefined) {
      if (last !== null && now - last > tidyLongestFrame[1])
        tidyLongestFrame = [Math.round(last), Math.round(now - last)];
      last = now;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();"""


def long_tasks_after(page, since_ms, seconds=4):
    """The main thread's long tasks in the seconds after since_ms (the first frame): the sounds
    made between frames show here as the frames that took long."""
    page.pause(seconds)
    return [task for task in page.evaluate("tidyLongTasks") if task[0] >= since_ms]


def longest_frame_after(page, seconds=8):
    """The longest frame in ms in the seconds after the first one (the music is made then, a
    slice a frame, and with the CPU 4x slower it takes several seconds)."""
    page.pause(seconds)
    return page.evaluate("tidyLongestFrame")[1]


def slow_service_workers(page, network):
    """The page's service worker fetches over the same link: DevTools' emulation is a target's
    own, so each worker is held at its start, given the same conditions, then let run. Without
    this a worker's fetches cost nothing and the page's own could be answered from its cache."""
    def attached(params):
        session = params["sessionId"]
        if params["targetInfo"]["type"] == "service_worker":
            page.b.send("Network.enable", session=session)
            page.b.send("Network.emulateNetworkConditions", network, session=session)
        page.b.send("Runtime.runIfWaitingForDebugger", session=session)
    page.on_attached = attached
    page.b.send("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True,
                                         "flatten": True}, session=False)


def check(page, condition, figures):
    """Measures one condition into figures[name] and fails past its budget, saying what was
    fetched before the first frame."""
    name, rate, network, budget = condition
    ms = figures[name] = measure(page, rate, network)
    early = page.evaluate("""performance.getEntriesByType("resource")
        .filter((e) => e.startTime < tidyFirstFrameMs).map((e) => e.name.split("/").pop())""")
    not_yet = [name for name in early if name.startswith(AFTER_FIRST_FRAME)]
    if not_yet:
        raise Failed(f"fetched before the first frame, though it does not need them: {not_yet}")
    if ms > budget:
        raise Failed(f"first frame {ms} ms {name} (at most {budget} ms); fetched before it:\n  "
                     + "\n  ".join(timeline(page, ms)))
    return ms


def timeline(page, until_ms):
    """Each file the page fetched: when it was asked for and finished, ms after the page began
    loading, and the bytes that crossed the network."""
    asked, done, start = {}, {}, None
    for method, params in page.network:
        if method == "Network.requestWillBeSent":
            if start is None:
                start = params["timestamp"]
            asked[params["requestId"]] = (params["request"]["url"].rsplit("/", 1)[-1],
                                          params["timestamp"])
        elif method == "Network.loadingFinished":
            done[params["requestId"]] = (params["timestamp"], params["encodedDataLength"])
    lines = []
    for request, (name, at) in asked.items():
        end, size = done.get(request, (None, 0))
        finished = f"{(end - start) * 1000:.0f}" if end else "-"
        lines.append(f"{name}: {(at - start) * 1000:.0f} to {finished} ms, {size / 1000:.0f} KB")
    lines.append(f"first frame: {until_ms} ms")
    return lines


def compare(dirs, rounds):
    """Each built page in dirs under each condition, interleaved round by round (a shared
    machine's load moves): every figure in ms, as {dir: {condition: [ms, ...]}}."""
    from cdp import Browser, find_chromium
    from page import Page
    from static_server import serve

    chromium = find_chromium()
    servers = {d: serve(d) for d in dirs}
    figures = {d: {c[0]: [] for c in CONDITIONS} for d in dirs}
    later = {d: {c[0]: [] for c in CONDITIONS} for d in dirs}
    try:
        for _ in range(rounds):
            for name, rate, network, _budget in CONDITIONS:
                for d in dirs:
                    browser = Browser(chromium)
                    try:
                        url = f"http://127.0.0.1:{servers[d].server_address[1]}/index.html?log"
                        page = Page(browser, url, {"name": "phone", "width": 844, "height": 390,
                                                   "ratio": 1})
                        figures[d][name].append(measure(page, rate, network))
                        later[d][name].append(longest_frame_after(page))
                    finally:
                        browser.close()
    finally:
        for server in servers.values():
            server.shutdown()
    return figures, later


def main():
    """first_frame.py [--rounds N] DIR...: the first frame of each built page (the first is the
    yardstick) under each condition, interleaved, and the longest frame in the seconds after it;
    medians and every figure."""
    import argparse
    import os
    import statistics
    import sys

    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, os.path.join(here, "..", "..", "cmake", "web"))
    parser = argparse.ArgumentParser(description=main.__doc__)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("dirs", nargs="+")
    args = parser.parse_args()
    with open("/proc/loadavg") as f:
        print("load at the start:", " ".join(f.read().split()[:3]))
    figures, later = compare(args.dirs, args.rounds)
    for name, *_rest, budget in CONDITIONS:
        print(f"first frame {name} (at most {budget} ms):")
        for d in args.dirs:
            runs = figures[d][name]
            print(f"  {d}: median {statistics.median(runs):.0f} ms ({', '.join(map(str, runs))})")
        print("  the longest frame after it:")
        for d in args.dirs:
            runs = later[d][name]
            print(f"  {d}: median {statistics.median(runs):.0f} ms ({', '.join(map(str, runs))})")


if __name__ == "__main__":
    main()
