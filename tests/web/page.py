"""The game's page in the browser as the tests drive it: loads and reloads it, reads its console
and the game's events, asks the game where its objects are, and touches the screen."""
import base64
import time


class Failed(Exception):
    pass


class Page:
    def __init__(self, browser, url, viewport):
        self.b, self.url, self.viewport = browser, url, viewport
        self.console, self.errors, self.first_frame_ms = [], [], None
        # Every Network event as (method, params), once Network is enabled: what was fetched.
        self.network = []
        # Called with each target the browser attaches to on its own (see first_frame.py).
        self.on_attached = None
        browser.on_event = self.on_event
        browser.open_page()
        for domain in ("Runtime", "Page", "Log"):
            browser.send(domain + ".enable")
        browser.send("Emulation.setDeviceMetricsOverride", {
            "width": viewport["width"], "height": viewport["height"],
            "deviceScaleFactor": viewport["ratio"], "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.new_tabs, self.tab_ids = [], set()
        browser.send("Target.setDiscoverTargets", {"discover": True}, session=False)

    def on_event(self, e):
        method, params = e.get("method"), e.get("params", {})
        if method and method.startswith("Network."):
            self.network.append((method, params))
        if method == "Target.attachedToTarget" and self.on_attached:
            self.on_attached(params)
        if method in ("Target.targetCreated", "Target.targetInfoChanged"):
            info = params["targetInfo"]
            if info["type"] == "page" and info.get("openerId"):
                self.new_tabs.append(info["url"])
                self.tab_ids.add(info["targetId"])
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
            if text.startswith("tidyup: first frame at"):
                self.first_frame_ms = int(text.split()[-2])
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            self.errors.append(d.get("exception", {}).get("description", d.get("text")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            if "favicon.ico" not in entry.get("url", ""):
                self.errors.append(entry["text"] + " " + entry.get("url", ""))

    def load(self, timeout=60):
        self.console.clear()
        self.network.clear()
        self.first_frame_ms = None
        self.b.send("Page.navigate", {"url": self.url})
        self.wait_console("tidyup: first frame at", timeout)

    def reload(self, timeout=60):
        self.console.clear()
        self.network.clear()
        self.first_frame_ms = None
        self.b.send("Page.reload")
        self.wait_console("tidyup: first frame at", timeout)

    def wait_console(self, start, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if any(line.startswith(start) for line in self.console):
                return
            self.b.wait_event(lambda e: False, 0.05)
            if self.errors:
                raise Failed("page error: " + self.errors[0])
        raise Failed(f"no console line \"{start}\" within {timeout} s; the page said:\n  " +
                     "\n  ".join(self.console[-20:]))

    @staticmethod
    def has_event_line(line, kind, value):
        return line.startswith("tidyup event:") and line.split()[3:5] == [kind, value]

    def has_event(self, kind, value):
        return any(self.has_event_line(line, kind, value) for line in self.console)

    def wait_game_event(self, kind, value, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.has_event(kind, value):
                return
            self.b.wait_event(lambda e: False, 0.05)
        raise Failed(f"the game recorded no \"{kind} {value}\" within {timeout} s")

    def wait_new_tab(self, page_name, timeout=10):
        """A link the game opens must come up in a tab of its own, our page staying."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if any(url.endswith("/" + page_name) for url in self.new_tabs):
                # The child comes back to the game: close the tab, the game's page in front.
                for target in self.tab_ids:
                    self.b.send("Target.closeTarget", {"targetId": target}, session=False)
                self.tab_ids.clear()
                self.b.send("Page.bringToFront")
                return
            self.b.wait_event(lambda e: False, 0.05)
        raise Failed(f"no new tab with {page_name} within {timeout} s (tabs: {self.new_tabs})")

    def evaluate(self, expression):
        result = self.b.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failed(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def point(self, selector, timeout=10):
        """Where the game draws an object, in page pixels, asked of the game itself."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            answer = self.evaluate(
                f"Module.ccall('tidy_screen_point', 'string', ['string'], [{selector!r}])")
            if answer:
                x, y = (float(v) for v in answer.split())
                return x, y
            self.b.wait_event(lambda e: False, 0.1)
        raise Failed(f"\"{selector}\" is not on the screen")

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0}]
        self.b.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, selector):
        x, y = self.point(selector)
        self.touch("touchStart", x, y)
        time.sleep(0.1)
        self.touch("touchEnd")
        return x, y

    def drag(self, start, goal, seconds=0.6, steps=20):
        self.touch("touchStart", *start)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            t = i / steps
            self.touch("touchMove", start[0] + (goal[0] - start[0]) * t,
                       start[1] + (goal[1] - start[1]) * t)
        time.sleep(0.1)
        self.touch("touchEnd")

    def screenshot(self, path=None):
        data = base64.b64decode(self.b.send("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def pause(self, seconds):
        self.b.wait_event(lambda e: False, seconds)
