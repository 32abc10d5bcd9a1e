"""Headless Chromium for the page's tests: open a page from disk, press keys by their physical
code, read the page back as pixels, and run the page's timers on virtual time.

Each Browser has its own empty profile in a temporary folder. Chromium and its driver go when
the test ends, fails or is killed; so does the profile.
"""

import base64
import os
import pathlib
import shutil
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

from owned import Owned  # noqa: E402  (shared with the window's tests)
from xsession import Failure, die_with_parent, log  # noqa: E402

import png  # noqa: E402
from process_tree import alive, descendants  # noqa: E402

# Debian's Chromium, through a wrapper that ties it to the driver's life.
CHROMIUM = str(pathlib.Path(__file__).resolve().parent / "chromium.sh")
CHROMEDRIVER = "/usr/bin/chromedriver"
# As root, with no GPU, and with nothing of its own going to the network.
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-smooth-scrolling", "--window-size=800,600"]

# Keys by the names xdotool gives them, as a keyboard would send them: the physical key
# (code), what the layout prints on it (key), the Windows virtual-key code and the text typed.
# A Russian layout gives Ц Ф Ы В on the keys W A S D.
KEYS = {
    "space": ("Space", " ", 32, " "),
    "Left": ("ArrowLeft", "ArrowLeft", 37, None),
    "Up": ("ArrowUp", "ArrowUp", 38, None),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
    "Down": ("ArrowDown", "ArrowDown", 40, None),
    "w": ("KeyW", "w", 87, "w"),
    "a": ("KeyA", "a", 65, "a"),
    "s": ("KeyS", "s", 83, "s"),
    "d": ("KeyD", "d", 68, "d"),
    "W": ("KeyW", "W", 87, "W"),  # Caps Lock
    "Cyrillic_tse": ("KeyW", "ц", 87, "ц"),
    "Cyrillic_ef": ("KeyA", "ф", 65, "ф"),
    "Cyrillic_yeru": ("KeyS", "ы", 83, "ы"),
    "Cyrillic_ve": ("KeyD", "в", 68, "в"),
    "KP_Add": ("NumpadAdd", "+", 107, "+"),
    "KP_Subtract": ("NumpadSubtract", "-", 109, "-"),
    "plus": ("Equal", "+", 187, "+"),
    "minus": ("Minus", "-", 189, "-"),
    "Return": ("Enter", "Enter", 13, "\r"),
    "q": ("KeyQ", "q", 81, "q"),
    "Tab": ("Tab", "Tab", 9, None),
    "Next": ("PageDown", "PageDown", 34, None),
    "End": ("End", "End", 35, None),
    "slash": ("Slash", "/", 191, "/"),
    "apostrophe": ("Quote", "'", 222, "'"),
    "KP_Divide": ("NumpadDivide", "/", 111, "/"),
    "F6": ("F6", "F6", 117, None),
    # The keypad with Num Lock off: the arrows' keys and virtual-key codes on the digits' places.
    "KP_Up": ("Numpad8", "ArrowUp", 38, None),
    "KP_Left": ("Numpad4", "ArrowLeft", 37, None),
    "KP_Right": ("Numpad6", "ArrowRight", 39, None),
    "KP_Down": ("Numpad2", "ArrowDown", 40, None),
    "KP_8": ("Numpad8", "8", 104, "8"),  # Num Lock on
}
NUMPAD = {"NumpadAdd", "NumpadSubtract", "NumpadDivide", "Numpad8", "Numpad4", "Numpad6",
          "Numpad2"}
ALT, CTRL, SHIFT = 1, 2, 8  # CDP modifier bits
COMMAND_TIMEOUT = 120  # seconds any one call to the driver may take


def file_url(path):
    return pathlib.Path(path).resolve().as_uri()


class Browser(Owned):
    def __init__(self, flags=(), performance_log=False):
        self.flags = list(flags)
        self.performance_log = performance_log
        self.driver = None
        self.profile = None
        self.before_load = set()

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.remote.remote_connection import RemoteConnection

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
        if self.performance_log:
            options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        try:
            # The driver, and the browser with it, go if this script is killed outright.
            service = Service(CHROMEDRIVER, popen_kw={"preexec_fn": die_with_parent},
                              env={**os.environ, "TMPDIR": browser_tmp})
            self.driver = webdriver.Chrome(service=service, options=options)
        except Exception:
            self.close()
            raise
        self.driver.set_page_load_timeout(60)
        self.driver.set_script_timeout(60)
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

    # --- the page -------------------------------------------------------------------------

    def open(self, path, before_load=None):
        """Opens a file; before_load is a script that runs in it, and in every page opened
        after it, before any of the page's own."""
        if before_load and before_load not in self.before_load:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
            self.before_load.add(before_load)
        self.driver.get(file_url(path))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def wait_until(self, what, script, timeout=30, interval=0.05):
        """Runs script (a JavaScript expression) until it gives a true value; returns it."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.js("return " + script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure("timed out after %d s waiting for %s (%s gave %r)"
                              % (timeout, what, script, value))
            time.sleep(interval)

    # --- keys -----------------------------------------------------------------------------

    def key(self, name, modifiers=0, repeats=0):
        """Presses a key (held for repeats auto-repeats) and releases it."""
        code, key, virtual_key, text = KEYS[name]
        event = {"code": code, "key": key, "windowsVirtualKeyCode": virtual_key,
                 "modifiers": modifiers, "location": 3 if code in NUMPAD else 0}
        # With Ctrl or Alt held a key types nothing; with Shift the text is as given.
        typed = dict(event, text=text) if text and not modifiers & (ALT | CTRL) else event
        self.cdp("Input.dispatchKeyEvent", dict(typed, type="keyDown"))
        for _ in range(repeats):
            self.cdp("Input.dispatchKeyEvent", dict(typed, type="keyDown", autoRepeat=True))
        self.cdp("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def keys(self, *names, modifiers=0):
        for name in names:
            self.key(name, modifiers)

    def touch(self, kind, points):
        """One touch event (touchStart, touchMove, touchEnd) with fingers [(id, x, y), ...]
        in CSS pixels: several fingers at once in one event."""
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"id": i, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, x, y in points]})

    def tap(self, *points):
        """Fingers [(x, y), ...] down together and up together."""
        fingers = [(i, x, y) for i, (x, y) in enumerate(points)]
        self.touch("touchStart", fingers)
        self.touch("touchEnd", [])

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
        return png.decode(base64.b64decode(shot["data"]))

    # --- time -----------------------------------------------------------------------------

    def pause_time(self):
        """From here on the page's timers run only on advance(): no tick comes by itself."""
        self.cdp("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def hold_time(self):
        """As pause_time, for pages played by touch: a touch waits for the page's next frame,
        which a clock paused outright never gives; one that has spent a budget of no time
        does."""
        self.cdp("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": 0})

    def advance(self, milliseconds, timeout=60):
        """Lets milliseconds of the page's time pass, running every timer due in them. The
        page reports its time in steps of a tenth of a millisecond or so."""
        target = self.js("return performance.now()") + milliseconds
        self.cdp("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": milliseconds})
        self.wait_until("%d ms of the page's time" % milliseconds,
                        "performance.now() >= %r" % (target - 0.5), timeout)
