"""Headless Chromium through its driver (Selenium) and DevTools."""

import base64
import json
import os
import pathlib
import shutil
import tempfile
import time

from tests.e2e.xsession import TIED
from tests.helpers.paths import private_dirs
from tests.helpers.pixels import decode
from tests.web.browser import ALT, CLOCK, COMMAND_TIMEOUT, CTRL, KEYS, NUMPAD, Browser
from tests.web.ports import held_port
from tests.web.process_tree import alive, descendants

# Debian's Chromium, through a wrapper that ties it to the driver's life.
CHROMIUM = str(pathlib.Path(__file__).resolve().parent / "chromium.sh")
CHROMEDRIVER = "/usr/bin/chromedriver"
# As root, with no GPU, and with nothing of its own going to the network.
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-smooth-scrolling", "--window-size=800,600"]
TOUCH = {"enabled": True, "maxTouchPoints": 5}


class Chromium(Browser):
    engine = "chromium"

    CANNOT = {"pad service": "it has no test gamepads of its own for a page"}

    def __init__(self, scale=None, scripts=True, touch_screen=False, record_requests=False,
                 any_layout=False, pad_service=False, test_clock=False):
        # DevTools sends a key's code and text as given: any layout's keys as they are, always.
        self.flags = ["--force-device-scale-factor=%s" % scale] if scale else []
        self.scripts = scripts
        self.touch_screen = touch_screen
        self.record_requests = record_requests
        self.test_clock = test_clock
        self.driver = None
        self.profile = None
        self.before_load = set()

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.remote.remote_connection import RemoteConnection

        class TiedService(Service):
            """The driver started through TIED: setpriv is the program Selenium starts, with
            the driver and Selenium's arguments for it after it."""

            def command_line_args(self):
                return [*TIED[1:], CHROMEDRIVER, *super().command_line_args()]

        # No call to the driver waits for ever.
        RemoteConnection.set_timeout(COMMAND_TIMEOUT)

        self.catch_signals()
        # The profile and Chromium's own temporary files (it leaves some when killed) in one
        # folder of ours, removed on close.
        self.profile = tempfile.mkdtemp(prefix="zorveni-chromium-")
        browser_tmp = os.path.join(self.profile, "tmp")
        os.mkdir(browser_tmp)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        user_data = os.path.join(self.profile, "profile")
        for flag in FLAGS + self.flags + ["--user-data-dir=" + user_data]:
            options.add_argument(flag)
        if self.record_requests:
            options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        try:
            # The driver, and the browser with it, go if this script is killed outright.
            with held_port() as port:
                service = TiedService(shutil.which(TIED[0]), port=port,
                                      env={**os.environ, **private_dirs(self.profile, home=True),
                                           "TMPDIR": browser_tmp})
                self.driver = webdriver.Chrome(service=service, options=options)
            self.driver.set_page_load_timeout(60)
            self.driver.set_script_timeout(60)
            if not self.scripts:
                self.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
            if self.touch_screen:
                self.cdp("Emulation.setTouchEmulationEnabled", TOUCH)
            if self.test_clock:
                self.preload(CLOCK)
        except BaseException:
            self.close()
            raise
        return self

    def close(self):
        if self.driver is not None:
            driver_pid = self.driver.service.process.pid
            browser = [p for p in descendants(driver_pid) if p != driver_pid]
            try:
                self.driver.quit()
            finally:
                self.driver = None
            # The browser may still be writing its profile as it goes.
            deadline = time.monotonic() + 30
            while any(alive(p) for p in browser) and time.monotonic() < deadline:
                time.sleep(0.05)
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None

    def processes(self):
        """The browser's processes now (not its driver's)."""
        driver_pid = self.driver.service.process.pid
        return [p for p in descendants(driver_pid) if p != driver_pid]

    # --- the page -------------------------------------------------------------------------

    def preload(self, script):
        if script not in self.before_load:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
            self.before_load.add(script)

    def goto(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def requests(self):
        """The URLs the browser loaded so far, in order."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def set_window(self, width, height, ratio=1, mobile=False):
        """The page's window in CSS pixels, at ratio device pixels a CSS pixel; a mobile one
        lays out pages that ask for it at the device's width."""
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})

    def reset_window(self):
        self.cdp("Emulation.clearDeviceMetricsOverride")

    def enable_touch(self):
        """Touch events from here on, as on a laptop with a touch screen."""
        self.cdp("Emulation.setTouchEmulationEnabled", TOUCH)

    # --- keys, touches, clicks ------------------------------------------------------------

    def key(self, name, modifiers=0, repeats=0):
        """Presses a key (held for repeats auto-repeats) and releases it."""
        code, key, virtual_key, text, _ = KEYS[name]
        event = {"code": code, "key": key, "windowsVirtualKeyCode": virtual_key,
                 "modifiers": modifiers, "location": 3 if code in NUMPAD else 0}
        # With Ctrl or Alt held a key types nothing; with Shift the text is as given.
        typed = dict(event, text=text) if text and not modifiers & (ALT | CTRL) else event
        self.cdp("Input.dispatchKeyEvent", dict(typed, type="keyDown"))
        for _ in range(repeats):
            self.cdp("Input.dispatchKeyEvent", dict(typed, type="keyDown", autoRepeat=True))
        self.cdp("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def touch(self, kind, points):
        """One touch event (touchStart, touchMove, touchEnd) with fingers [(id, x, y), ...]
        in CSS pixels: several fingers at once in one event."""
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"id": i, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, x, y in points]})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    # --- pixels ---------------------------------------------------------------------------

    def screenshot(self, x, y, width, height):
        """What the page shows in a rectangle of CSS pixels: (width, height, RGB bytes) in
        device pixels."""
        shot = self.cdp("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return decode(base64.b64decode(shot["data"]))

    # --- time: virtual, unless the test asked for its clock ------------------------------

    def pause_time(self):
        """From here on the page's timers run only on advance(): no tick comes by itself."""
        if self.test_clock:
            super().pause_time()
            return
        self.cdp("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def advance(self, milliseconds, timeout=60):
        """Lets milliseconds of the page's time pass, running every timer due in them. The
        page reports its virtual time in steps of a tenth of a millisecond or so."""
        if self.test_clock:
            super().advance(milliseconds)
            return
        target = self.js("return performance.now()") + milliseconds
        self.cdp("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": milliseconds})
        self.wait_until("%d ms of the page's time" % milliseconds,
                        "performance.now() >= %r" % (target - 0.5), timeout)
