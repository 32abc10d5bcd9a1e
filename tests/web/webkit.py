"""WebKit: WebKitGTK's MiniBrowser through its driver, WebKitWebDriver, with Debian's Selenium,
in a window on a private X server (MiniBrowser has no headless mode). The driver speaks
WebDriver classic only (it refuses BiDi's webSocketUrl), so what DevTools or BiDi give the
other engines is done the classic way or in the page:

- scripts before the page's own: the page opened as a copy of its file with them first in its
  head, ahead of its Content-Security-Policy (the driver has no command for such scripts);
- the page's interval timers on clock.js, as in Firefox (WebKit has no virtual time);
- a screen's scale: GDK_SCALE when MiniBrowser starts, whole numbers only (GTK on X has no
  other). The browser starts with its first page or window size, so a set_window before any
  page chooses the scale; after that only the size can change;
- a window's size: MiniBrowser's, its toolbar's height added (a GTK style sheet shrinks the
  toolbar, whose address field still keeps the window 290 pixels wide or more);
- touches: the driver turns touch pointer actions into mouse events, so a finger is made in
  the page as the browser would send it (pointerdown, then touchstart to its target), and a
  touch screen's coarse pointer is the page's matchMedia answering so;
- keys of any layout: real X key events from xdotool, as Firefox's (the driver's key actions
  give letters of other layouts no physical key).
"""

import os
import pathlib
import re
import shutil
import tempfile
import time
import urllib.parse
import urllib.request

from tests.e2e.xsession import TIED, XServer
from tests.helpers.paths import private_dirs
from tests.helpers.pixels import decode
from tests.web.browser import (ALT, CLOCK, COMMAND_TIMEOUT, COUNT_KEYS, CTRL, KEYS, SHIFT,
                               X_LAYOUT, Browser, Failure, cut, key_actions, log)
from tests.web.ports import held_port
from tests.web.process_tree import alive, descendants

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
WEBKITWEBDRIVER = "/usr/bin/WebKitWebDriver"
STOP_TIMEOUT = 30
DRIVER_LOG = "driver.log"
LOG_LINES = 40  # of the driver's log, shown when a test fails
# Room for the largest window a test asks for in device pixels (GTK keeps a window on the
# screen): a 1920x1080 one, and tablets and phones at twice and three times their size (the
# largest, a 1024x1366 tablet at twice).
SCREEN = "2800x2800x24"
MIN_WIDTH = 290  # MiniBrowser's window, for its toolbar's address field
# MiniBrowser's toolbar as small as GTK lets it be.
GTK_CSS = "* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; }\n"
# Where a copy of the page gets the scripts: after its character set, which must come first.
HEAD = re.compile(rb"<meta charset=[^>]*>|<head>", re.I)

# Runs before the page's own scripts on a touch screen: a coarse pointer, and no fine one.
COARSE_POINTER = """
(function () {
    const browserMatchMedia = window.matchMedia;
    window.matchMedia = function (query) {
        const asked = String(query).replace(/\\((any-)?pointer:\\s*coarse\\)/g, "all")
                                   .replace(/\\((any-)?pointer:\\s*fine\\)/g, "not all");
        return browserMatchMedia.call(window, asked);
    };
    Object.defineProperty(navigator, "maxTouchPoints", {value: 5});
})();
"""

# Runs before the page's own scripts: makes touch events as a touch screen would, fingers by
# id. Each finger down gets a pointerdown at its target; then each target one touch event
# listing its fingers that changed (Touch objects cannot be made here: plain ones stand in).
TOUCHES = """
window.zorveniTouch = (function () {
    const down = new Map(); // id: a stand-in Touch
    function send(kind, changed) {
        const touches = Array.from(down.values());
        new Set(changed.map(t => t.target)).forEach(function (target) {
            const event = new TouchEvent(kind, {bubbles: true, cancelable: true, composed: true});
            const mine = changed.filter(t => t.target === target);
            Object.defineProperties(event, {
                changedTouches: {value: mine},
                touches: {value: touches},
                targetTouches: {value: touches.filter(t => t.target === target)}
            });
            target.dispatchEvent(event);
        });
    }
    function pointer(kind, t) {
        t.target.dispatchEvent(new PointerEvent(kind, {
            bubbles: true, cancelable: true, composed: true, pointerType: "touch",
            pointerId: t.identifier + 2, isPrimary: down.size === 1 && down.has(t.identifier),
            clientX: t.clientX, clientY: t.clientY, width: 8, height: 8, pressure: 0.5}));
    }
    return function (kind, points) {
        if (kind === "touchEnd") {
            const ended = Array.from(down.values());
            ended.forEach(t => pointer("pointerup", t));
            down.clear();
            send("touchend", ended);
            return;
        }
        const changed = points.map(function ([id, x, y]) {
            const old = down.get(id);
            const t = {identifier: id, target: old ? old.target : document.elementFromPoint(x, y),
                       clientX: x, clientY: y, pageX: x + scrollX, pageY: y + scrollY,
                       screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1};
            down.set(id, t);
            return t;
        });
        changed.forEach(t => pointer(kind === "touchStart" ? "pointerdown" : "pointermove", t));
        send(kind === "touchStart" ? "touchstart" : "touchmove", changed);
    };
})();
"""


# Auto-repeats of the key held: (count, code, key, alt, ctrl, shift).
AUTO_REPEATS = """
const [count, code, key, altKey, ctrlKey, shiftKey] = arguments;
for (let i = 0; i < count; i++) {
    (document.activeElement || document.body).dispatchEvent(new KeyboardEvent("keydown", {
        code: code, key: key, repeat: true, altKey: altKey, ctrlKey: ctrlKey, shiftKey: shiftKey,
        location: /^Numpad/.test(code) ? 3 : 0, bubbles: true, cancelable: true, composed: true}));
}
"""


class WebKit(Browser):
    engine = "webkit"
    CANNOT = {
        "requests": "WebKitWebDriver speaks WebDriver classic only, which reports no request",
        "fractional scales": "GTK on X scales a screen by whole numbers only",
        "scale changes": "a screen's scale is MiniBrowser's from its start to its end",
        "pad service": "it has no test gamepads of its own for a page",
        "narrow windows": "MiniBrowser's window is at least %d wide" % MIN_WIDTH,
    }
    LEAST_WIDTH = MIN_WIDTH

    def __init__(self, scale=None, scripts=True, touch_screen=False, record_requests=False,
                 any_layout=False, pad_service=False, test_clock=False):
        self.scale = scale or 1
        self.scripts = scripts
        self.any_layout = any_layout
        self.before_load = [CLOCK, TOUCHES] + ([COARSE_POINTER] if touch_screen else [])
        if any_layout:
            self.before_load.append(COUNT_KEYS)
        self.service = None
        self.started = None  # the driver, once MiniBrowser runs
        self.window = (800, 600)  # the page's window in CSS pixels, as Chromium's
        self.copies = 0

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        if self.scale != int(self.scale):
            raise Failure("WebKit cannot start at scale %s: %s"
                          % (self.scale, self.CANNOT["fractional scales"]))
        self.catch_signals()
        self.profile = tempfile.mkdtemp(prefix="zorveni-webkit-")
        try:
            self.x = XServer(screen=SCREEN)
            self.x.__enter__()
            self.catch_signals()  # again: ours close the browser before the server
            if self.any_layout:
                self.x.set_layout(X_LAYOUT)
        except BaseException:
            self.close()
            raise
        return self

    @property
    def driver(self):
        """The driver's session; MiniBrowser starts on the first call, at the scale asked for
        (see set_window)."""
        if self.started is None:
            self._start()
        return self.started

    def _start(self):
        from selenium.webdriver.remote.remote_connection import RemoteConnection
        from selenium.webdriver.remote.webdriver import WebDriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service

        class TiedService(Service):
            """The driver started through TIED (see chromium.py)."""

            def command_line_args(self):
                return [*TIED[1:], WEBKITWEBDRIVER, *super().command_line_args()]

        RemoteConnection.set_timeout(COMMAND_TIMEOUT)
        env = dict(self.x.env, **private_dirs(self.profile, home=True))
        browser_tmp = os.path.join(self.profile, "tmp")
        os.makedirs(browser_tmp, exist_ok=True)
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "gtk-3.0"), exist_ok=True)
        with open(os.path.join(env["XDG_CONFIG_HOME"], "gtk-3.0", "gtk.css"), "w") as f:
            f.write(GTK_CSS)
        # No session bus to start, no accessibility bus to look for, and no GStreamer plugins
        # to scan into a fresh registry at every start (the page plays no media).
        no_plugins = os.path.join(self.profile, "no-plugins")
        os.makedirs(no_plugins, exist_ok=True)
        env.update(TMPDIR=browser_tmp, GDK_BACKEND="x11", GDK_SCALE=str(int(self.scale)),
                   DBUS_SESSION_BUS_ADDRESS="disabled:", NO_AT_BRIDGE="1",
                   GST_PLUGIN_SYSTEM_PATH_1_0=no_plugins, GST_PLUGIN_PATH_1_0=no_plugins)
        options = Options()
        # MiniBrowser too goes when its parent, the driver, dies.
        options.binary_location = shutil.which(TIED[0])
        for argument in [*TIED[1:], MINIBROWSER, "--automation"] + (
                [] if self.scripts else ["--enable-javascript=false"]):
            options.add_argument(argument)
        # The driver's output and, through it, MiniBrowser's and its web process's (a crash
        # of theirs is told there alone): shown when the test fails.
        with held_port() as port:
            self.service = TiedService(shutil.which(TIED[0]), port=port, env=env,
                                       log_path=os.path.join(self.profile, DRIVER_LOG))
            self.service.start()  # returns once the driver listens
        self.started = WebDriver(command_executor=self.service.service_url, options=options)
        self.started.set_page_load_timeout(60)
        self.started.set_script_timeout(60)
        self._resize(*self.window)
        if self.any_layout:
            found = self.x.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser"],
                               check=False).split()
            if not found:
                raise Failure("no visible window of MiniBrowser's")
            self.x.run(["xdotool", "windowfocus", "--sync", found[0]])

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.show_driver_log()
        return super().__exit__(kind, value, traceback)

    def show_driver_log(self):
        """The end of what the driver, MiniBrowser and its web process wrote, for a failure."""
        if self.profile is None:
            return
        try:
            with open(os.path.join(self.profile, DRIVER_LOG), "rb") as f:
                lines = f.read().decode("utf-8", "replace").splitlines()
        except OSError:
            return
        log("the end of WebKitWebDriver's log (with MiniBrowser's):\n" +
            "\n".join(lines[-LOG_LINES:]))

    def close(self):
        if self.service is not None:
            browser = self.processes()
            if self.started is not None:
                try:
                    self.started.quit()
                except Exception:
                    pass  # it goes below all the same
                self.started = None
            self.service.stop()
            self.service = None
            # Its web and network processes go after it.
            deadline = time.monotonic() + STOP_TIMEOUT
            while any(alive(p) for p in browser) and time.monotonic() < deadline:
                time.sleep(0.05)
            for p in browser:
                if alive(p):
                    os.kill(p, 9)
        self.remove_profile_and_x()

    def processes(self):
        """The browser's processes now (not its driver's)."""
        driver_pid = self.service.process.pid
        return [p for p in descendants(driver_pid) if p != driver_pid]

    # --- the page -------------------------------------------------------------------------

    def preload(self, script):
        if script not in self.before_load:
            self.before_load.append(script)

    def goto(self, url):
        if url.startswith("file:") and self.scripts:
            url = self._copy_with_scripts(url)
        self.driver.get(url)
        if self.any_layout:
            self.wait_until("the page to have the keyboard", "document.hasFocus()")

    def _copy_with_scripts(self, url):
        """The URL of a copy of a file: URL's page, the scripts first in its head."""
        parts = urllib.parse.urlsplit(url)
        query = parts.query
        source = pathlib.Path(urllib.request.url2pathname(parts.path))
        markup = source.read_bytes()
        head = HEAD.search(markup)
        at = head.end() if head else 0
        scripts = b"".join(b"<script>%s</script>" % s.encode() for s in self.before_load)
        self.copies += 1
        folder = pathlib.Path(self.profile, "pages", str(self.copies))
        folder.mkdir(parents=True)
        copy = folder / source.name
        copy.write_bytes(markup[:at] + scripts + markup[at:])
        return copy.as_uri() + ("?" + query if query else "")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def requests(self):
        raise Failure("WebKit records no requests: %s" % self.CANNOT["requests"])

    def set_window(self, width, height, ratio=1, mobile=False):
        """The page's window in CSS pixels, at ratio device pixels a CSS pixel (the scale the
        browser started at, or, before any page, the scale it will start at). WebKitGTK lays
        a page out at the window's width always, as a mobile browser does one that asks."""
        if ratio != self.scale:
            if self.started is not None or ratio != int(ratio):
                raise Failure("WebKit at scale %s cannot show scale %s: %s" % (
                    self.scale, ratio, self.CANNOT["scale changes" if self.started is not None
                                                   else "fractional scales"]))
            self.scale = int(ratio)
        self.window = (width, height)
        if self.started is not None:
            self._resize(width, height)

    def _resize(self, width, height):
        if width < MIN_WIDTH:
            raise Failure("MiniBrowser's window is at least %d wide, not %d" % (MIN_WIDTH, width))
        chrome = self.js("return outerHeight - innerHeight")
        self.started.set_window_size(width, height + chrome)
        # The page hears of the new size a little after the window has it.
        self.wait_until("the page's window at %dx%d" % (width, height),
                        "innerWidth === %d && innerHeight === %d" % (width, height), timeout=10)

    def reset_window(self):
        self.set_window(800, 600, self.scale)

    def enable_touch(self):
        """Touches are made in the page: there from the start."""

    # --- keys, touches, clicks ------------------------------------------------------------

    def _actions(self, sources):
        from selenium.webdriver.remote.command import Command
        self.driver.execute(Command.W3C_ACTIONS, {"actions": sources})

    def key(self, name, modifiers=0, repeats=0):
        """Presses a key (held for repeats auto-repeats) and releases it."""
        if self.any_layout:
            self.x_key(name, modifiers, repeats)
            return
        keys = key_actions(name, modifiers)
        if not repeats:
            self._actions([keys])
            return
        # The driver drops a second keyDown of a held key, and the X server a second press:
        # the auto-repeats are made in the page, between the driver's press and release.
        actions = keys["actions"]
        up = next(i for i, action in enumerate(actions) if action["type"] == "keyUp")
        self._actions([dict(keys, actions=actions[:up])])
        self.js(AUTO_REPEATS, repeats, *KEYS[name][:2], bool(modifiers & ALT),
                bool(modifiers & CTRL), bool(modifiers & SHIFT))
        self._actions([dict(keys, actions=actions[up:])])

    def touch(self, kind, points):
        """One touch event (touchStart, touchMove, touchEnd) with fingers [(id, x, y), ...]
        in CSS pixels, made in the page: several fingers at once in one event."""
        self.js("zorveniTouch(arguments[0], arguments[1])", kind, [list(p) for p in points])

    def tap(self, *points):
        """Fingers [(x, y), ...] down together and up together, in one call to the page."""
        self.js("zorveniTouch('touchStart', arguments[0]); zorveniTouch('touchEnd', [])",
                [[i, x, y] for i, (x, y) in enumerate(points)])

    def click(self, x, y):
        self._actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y),
                                     "duration": 0},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    # --- pixels ---------------------------------------------------------------------------

    def screenshot(self, x, y, width, height):
        """What the page shows in a rectangle of CSS pixels: (width, height, RGB bytes) in
        device pixels."""
        # Once the page has shown two frames: WebKit's snapshot is of what it last rendered,
        # and a page just opened may not have gone through its compositor yet.
        self.driver.execute_async_script(
            "requestAnimationFrame(() => requestAnimationFrame(arguments[arguments.length - 1]))")
        ratio = self.scale
        return cut(decode(self.driver.get_screenshot_as_png()), round(x * ratio),
                   round(y * ratio), round(width * ratio), round(height * ratio),
                   (x, y, width, height))
