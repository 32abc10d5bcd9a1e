"""Browsers for the page's tests, headless Chromium, headless Firefox or WebKit, behind one
interface: open a page from disk, press keys by their physical code, touch and click, read the
page back as pixels, and run the page's timers on a clock of the test's. (Firefox shows a
window on a private X server where keys of any layout are asked for: see firefox.py; WebKit
always does: see webkit.py.)

launch(engine, ...) starts one; each has its own empty profile in a temporary folder, and goes
with it when the test ends, fails or is killed. The page's interval timers run on the test's
clock, clock.js, in the engines with no virtual time of their own, and in Chromium too if the
test asks for it (launch(..., test_clock=True)). open(path, before_load=script) runs a script
in the page, and in every page opened after it, before the page's own scripts, in every engine
(WebKit's driver has no command for that: there the script goes into a copy of the page). What
an engine cannot do it says through can(); a test then skips that part and says so (skip()).
"""

import pathlib
import shutil
import sys
import time

from tests.e2e.owned import Owned
from tests.e2e.xsession import Failure, log
from tests.helpers.pixels import row
from tests.helpers.usage import usage_line

ENGINES = ("chromium", "firefox", "webkit")

# Keys by the names xdotool gives them, as a keyboard would send them: the physical key
# (code), what the layout prints on it (key), the Windows virtual-key code, the text typed,
# and the key as WebDriver names it (None where WebDriver has no such key: it derives the
# physical key from the text as on a US keyboard). A Russian layout gives Ц Ф Ы В on the keys
# W A S D.
KEYS = {
    "space": ("Space", " ", 32, " ", " "),
    "Left": ("ArrowLeft", "ArrowLeft", 37, None, "\ue012"),
    "Up": ("ArrowUp", "ArrowUp", 38, None, "\ue013"),
    "Right": ("ArrowRight", "ArrowRight", 39, None, "\ue014"),
    "Down": ("ArrowDown", "ArrowDown", 40, None, "\ue015"),
    "w": ("KeyW", "w", 87, "w", "w"),
    "a": ("KeyA", "a", 65, "a", "a"),
    "s": ("KeyS", "s", 83, "s", "s"),
    "d": ("KeyD", "d", 68, "d", "d"),
    "W": ("KeyW", "W", 87, "W", "W"),  # Caps Lock
    "Cyrillic_tse": ("KeyW", "ц", 87, "ц", None),
    "Cyrillic_ef": ("KeyA", "ф", 65, "ф", None),
    "Cyrillic_yeru": ("KeyS", "ы", 83, "ы", None),
    "Cyrillic_ve": ("KeyD", "в", 68, "в", None),
    "KP_Add": ("NumpadAdd", "+", 107, "+", "\ue025"),
    "KP_Subtract": ("NumpadSubtract", "-", 109, "-", "\ue027"),
    "plus": ("Equal", "+", 187, "+", "+"),
    "minus": ("Minus", "-", 189, "-", "-"),
    "Return": ("Enter", "Enter", 13, "\r", "\ue006"),
    "q": ("KeyQ", "q", 81, "q", "q"),
    "Tab": ("Tab", "Tab", 9, None, "\ue004"),
    "Next": ("PageDown", "PageDown", 34, None, "\ue00f"),
    "End": ("End", "End", 35, None, "\ue010"),
    "slash": ("Slash", "/", 191, "/", "/"),
    "apostrophe": ("Quote", "'", 222, "'", "'"),
    "KP_Divide": ("NumpadDivide", "/", 111, "/", "\ue029"),
    "F6": ("F6", "F6", 117, None, "\ue036"),
    # The keypad with Num Lock off: the arrows' keys and virtual-key codes on the digits' places.
    "KP_Up": ("Numpad8", "ArrowUp", 38, None, "\ue059"),
    "KP_Left": ("Numpad4", "ArrowLeft", 37, None, "\ue058"),
    "KP_Right": ("Numpad6", "ArrowRight", 39, None, "\ue05a"),
    "KP_Down": ("Numpad2", "ArrowDown", 40, None, "\ue05b"),
    "KP_8": ("Numpad8", "8", 104, "8", "\ue022"),  # Num Lock on
}
NUMPAD = {"NumpadAdd", "NumpadSubtract", "NumpadDivide", "Numpad8", "Numpad4", "Numpad6",
          "Numpad2"}
ALT, CTRL, SHIFT = 1, 2, 8  # modifier bits, as DevTools numbers them
COMMAND_TIMEOUT = 120  # seconds any one call to a browser may take
CLOCK = (pathlib.Path(__file__).resolve().parent / "clock.js").read_text(encoding="utf-8")
KEY_TIMEOUT = 30  # seconds a real key event may take to reach the page on a loaded machine
# WebDriver's keys for the modifier bits, and xdotool's.
MODIFIERS = [(ALT, "\ue00a"), (CTRL, "\ue009"), (SHIFT, "\ue008")]
X_MODIFIERS = [(ALT, "alt"), (CTRL, "ctrl"), (SHIFT, "shift")]
# The X keyboard for keys of any layout: every key of KEYS is on it, the Cyrillic letters in
# the Russian group on the keys of their place, as desktops set a Russian keyboard up.
X_LAYOUT = "us,ru"
# Runs before the page's own scripts when keys come from the X server: counts the keys the page
# has had, each counted once it is released.
COUNT_KEYS = """
window.zorveniKeysReleased = 0;
addEventListener("keyup", function () { window.zorveniKeysReleased++; }, true);
"""


def file_url(path):
    return pathlib.Path(path).resolve().as_uri()


def page_url(path):
    """A file's URL (the path a str or a pathlib path, as the bench gives its bare pages), or
    about:blank or a served page's http URL as it is."""
    path = str(path)
    return path if path == "about:blank" or path.startswith("http://") else file_url(path)


def engine_argument(argv, doc):
    """The engine a test runs in, its first argument: (engine, the other arguments, the usage
    line of the test's doc)."""
    usage = usage_line(doc)
    if len(argv) < 2 or argv[1] not in ENGINES:
        print(usage, file=sys.stderr)
        sys.exit(2)
    return argv[1], [argv[0]] + argv[2:], usage


def launch(engine, scale=None, scripts=True, touch_screen=False, record_requests=False,
           any_layout=False, pad_service=False, test_clock=False):
    """A browser, not yet started (use it in a with-block): at a screen's scale (device pixels
    a CSS pixel) if given; without JavaScript if scripts is false; on a touch screen (touch
    events and a coarse pointer from the start) if touch_screen; keeping the URLs it loads
    for requests() if record_requests; pressing keys of any layout, a letter on its own
    layout's key (Ц on W), if any_layout; with the engine's own test gamepads for its pages
    (can("pad service")) if pad_service; with the page's interval timers on clock.js in every
    engine if test_clock (Chromium's virtual time, which it has otherwise, holds its animation
    frames too, and touches and pads need those)."""
    if engine == "chromium":
        from tests.web.chromium import Chromium as kind
    elif engine == "firefox":
        from tests.web.firefox import Firefox as kind
    elif engine == "webkit":
        from tests.web.webkit import WebKit as kind
    else:
        raise ValueError("no engine %r" % engine)
    return kind(scale=scale, scripts=scripts, touch_screen=touch_screen,
                record_requests=record_requests, any_layout=any_layout, pad_service=pad_service,
                test_clock=test_clock)


def key_actions(name, modifiers=0, repeats=0):
    """A key pressed (held for repeats auto-repeats) and released, modifiers held around it, as
    WebDriver's key actions (classic and BiDi alike)."""
    value = KEYS[name][4]
    if value is None:
        raise Failure("WebDriver has no key %s" % name)
    held = [key for bit, key in MODIFIERS if modifiers & bit]
    actions = ([{"type": "keyDown", "value": k} for k in held]
               + [{"type": "keyDown", "value": value}] * (1 + repeats)
               + [{"type": "keyUp", "value": value}]
               + [{"type": "keyUp", "value": k} for k in reversed(held)])
    return {"type": "key", "id": "keyboard", "actions": actions}


def cut(shot, left, top, width, height, asked):
    """Device pixels from left, top, width by height, out of a decoded screenshot (width, height,
    raster): (width, height, RGB bytes). asked is the CSS rectangle, for the message."""
    shot_width, shot_height, raster = shot
    if left < 0 or top < 0 or left + width > shot_width or top + height > shot_height:
        raise Failure("a screenshot of %dx%d device pixels for %s" % (shot_width, shot_height,
                                                                      asked))
    rows = [row(raster, shot_width, top + i, left, left + width) for i in range(height)]
    return width, height, b"".join(rows)


class Browser(Owned):
    """What every engine offers; chromium.py, firefox.py and webkit.py say how."""

    engine = None
    # What an engine can do, by name, with the reason where it cannot.
    CANNOT = {}
    LEAST_WIDTH = 0  # the narrowest window it can give a page, in CSS pixels
    profile = None  # the browser's folder of its own, removed on close
    x = None  # its private X server, if it has a window

    def remove_profile_and_x(self):
        """Once the browser has gone: its folder removed, its X server closed."""
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None
        if self.x is not None:
            self.x.close()
            self.x = None

    def can(self, what):
        return what not in self.CANNOT

    def skip(self, what, ability):
        """Says loudly that a part of a test does not run in this engine, and why."""
        log("SKIPPED in %s: %s (%s)" % (self.engine, what, self.CANNOT[ability]))

    def open(self, path, before_load=None):
        """Opens a file; before_load is a script that runs in it, and in every page opened
        after it, before any of the page's own (see preload())."""
        if before_load:
            self.preload(before_load)
        self.goto(page_url(path))

    def preload(self, script):
        """Runs script in every page opened from here on, before any of the page's own (once,
        however often it is given)."""
        raise NotImplementedError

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

    def keys(self, *names, modifiers=0):
        for name in names:
            self.key(name, modifiers)

    def x_key(self, name, modifiers, repeats):
        """The key as an X key event on the browser's X server (self.x), whose page counts the
        keys it had (COUNT_KEYS); returns once the page has had it, modifiers and all."""
        if repeats:
            raise Failure("no auto-repeats through the X server (%s)" % name)
        held = [key for bit, key in X_MODIFIERS if modifiers & bit]
        released = self.js("return zorveniKeysReleased") + 1 + len(held)
        self.x.xdotool(["key", "+".join(held + [name])])
        self.wait_until("the page to have had %s" % "+".join(held + [name]),
                        "zorveniKeysReleased >= %d" % released, timeout=KEY_TIMEOUT)

    # The page's interval timers on clock.js (CLOCK), installed before the page's scripts by
    # the engines with no virtual time of their own, and by Chromium when asked (test_clock).

    def pause_time(self):
        """From here on the page's timers run only on advance(): no tick comes by itself."""
        self.js("zorveniClock.pause()")

    def advance(self, milliseconds, timeout=60):
        """Lets milliseconds of the page's time pass, running every timer due in them."""
        self.js("zorveniClock.advance(arguments[0])", milliseconds)

    def tap(self, *points):
        """Fingers [(x, y), ...] down together and up together."""
        fingers = [(i, x, y) for i, (x, y) in enumerate(points)]
        self.touch("touchStart", fingers)
        self.touch("touchEnd", [])
