"""Headless Firefox through the WebDriver BiDi it speaks itself: no driver of its own.

Firefox has no virtual time: the page's interval timers run on clock.js, installed before the
page's own scripts. Touch events are on in every profile (a laptop's touch screen); a touch
screen's coarse pointer, a screen's scale and JavaScript off are preferences of the profile.

WebDriver's key actions carry a key's text only, and Firefox derives the physical key from it
as on a US keyboard, so a letter of another layout cannot come from its own key that way. For
keys of any layout Firefox runs with a window on a private X server instead, under a Latin and
a Russian layout, and gets real X key events from xdotool; they arrive when the X server has
passed them on, so each key waits until the page has had it.
"""

import atexit
import base64
import json
import math
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from tests.e2e.xsession import TIED, XServer
from tests.helpers.paths import private_dirs
from tests.helpers.pixels import decode
from tests.web.bidi import Connection
from tests.web.browser import (CLOCK, COMMAND_TIMEOUT, COUNT_KEYS, KEY_TIMEOUT, X_LAYOUT,
                               Browser, Failure, cut, key_actions)
from tests.web.process_tree import descendants

FIREFOX = "/usr/bin/firefox-esr"
START_TIMEOUT = 60  # seconds Firefox may take to listen on a loaded machine
STOP_TIMEOUT = 30
# Nothing of its own going to the network, no first-run pages, no smooth scrolling (what the
# remote agent does not set already); and as few processes as a page needs, which starts it
# faster on a loaded machine.
PREFERENCES = {
    "fission.autostart": False,
    "dom.ipc.processCount": 1,
    "dom.ipc.processPrelaunch.enabled": False,
    "network.process.enabled": False,
    "media.rdd-process.enabled": False,
    "browser.startup.blankWindow": False,
    "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "extensions.pocket.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "general.smoothScroll": False,
    "dom.w3c_touch_events.enabled": 1,
}


# A profile Firefox has started in once, copied for each browser: a fresh one takes it several
# times as long to start. Made with PREFERENCES only, since it keeps what it was started with.
# The web tests share one (firefox_profile.py, a ctest fixture, names it in this variable);
# otherwise each test process makes its own.
SHARED_PROFILE = "ZORVENI_FIREFOX_PROFILE"
_template = None


def make_warm_profile(destination):
    """Starts Firefox once in a fresh profile and keeps a copy of it at destination."""
    with Firefox(warm=False) as first:
        profile = first.profile_path
        first.stop()
        shutil.copytree(profile, destination, symlinks=True,
                        ignore=shutil.ignore_patterns("cache2", "lock", ".parentlock",
                                                      "WebDriverBiDiServer.json"))


def _warm_profile():
    global _template
    if _template is None:
        shared = os.environ.get(SHARED_PROFILE)
        if shared and os.path.isdir(shared):
            _template = shared
        else:
            folder = tempfile.mkdtemp(prefix="zorveni-firefox-template-")
            atexit.register(shutil.rmtree, folder, True)
            _template = os.path.join(folder, "profile")
            make_warm_profile(_template)
    return _template


def _pref(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value


class Firefox(Browser):
    engine = "firefox"
    CANNOT = {
        "file requests": "its WebDriver BiDi reports no network event for a file: URL, only for "
                         "data: ones",
    }

    def __init__(self, scale=None, scripts=True, touch_screen=False, record_requests=False,
                 any_layout=False, pad_service=False, test_clock=False,
                 warm=True):
        self.warm = warm  # started in a copy of the warm profile
        # With a window on an X server of its own, keys from it (see above).
        self.any_layout = any_layout
        self.x = None
        self.preferences = dict(PREFERENCES)
        if scale:
            self.preferences["layout.css.devPixelsPerPx"] = str(scale)
        if not scripts:
            self.preferences["javascript.enabled"] = False
        # Its test gamepad service: navigator.requestGamepadServiceTest() in every page, which
        # also wants the environment's word that nothing goes beyond this machine.
        self.pad_service = pad_service
        if pad_service:
            self.preferences["dom.gamepad.test.enabled"] = True
            self.preferences[
                "security.turn_off_all_security_so_that_viruses_can_take_over_this_computer"] = True
        if touch_screen:
            # A coarse pointer, and no fine one (LookAndFeel's pointer bits: 1 coarse).
            self.preferences["ui.primaryPointerCapabilities"] = 1
            self.preferences["ui.allPointerCapabilities"] = 1
        self.scripts = scripts
        self.record_requests = record_requests
        self.process = None
        self.connection = None
        self.profile = None
        self.stderr = []
        self.before_load = set()
        self.fingers = set()

    # --- lifetime -------------------------------------------------------------------------

    def __enter__(self):
        template = _warm_profile() if self.warm else None
        self.catch_signals()
        # The profile and Firefox's temporary files in one folder of ours, removed on close.
        self.profile = tempfile.mkdtemp(prefix="zorveni-firefox-")
        profile = self.profile_path = os.path.join(self.profile, "profile")
        browser_tmp = os.path.join(self.profile, "tmp")
        try:
            if self.any_layout:
                self.x = XServer()
                self.x.__enter__()
                self.catch_signals()  # again: ours close the browser before the server
                self.x.set_layout(X_LAYOUT)
            os.mkdir(browser_tmp)
            if template:
                shutil.copytree(template, profile, symlinks=True)
            else:
                os.mkdir(profile)
            with open(os.path.join(profile, "user.js"), "w") as f:
                for name, value in self.preferences.items():
                    f.write('user_pref("%s", %s);\n' % (name, _pref(value)))
            env = dict(os.environ)
            if self.x is not None:
                env.update(self.x.env, GDK_BACKEND="x11")  # on the X server
            # What Firefox and its libraries keep for the user (crash reports, caches, GL's
            # shader cache, a downloads folder) in our folder rather than the user's.
            env.update(private_dirs(self.profile, home=True), TMPDIR=browser_tmp,
                       MOZ_CRASHREPORTER_DISABLE="1")
            if self.pad_service:
                env["MOZ_DISABLE_NONLOCAL_CONNECTIONS"] = "1"
            # With a window, Firefox gives the keyboard to its address bar on a blank start
            # page, and to the page on any other.
            headless, start = (["--headless"], "about:blank") if self.x is None else (
                [], "data:text/html,")
            # In a process group of its own, all of which goes on close; and with this script
            # if it is killed outright.
            self.process = subprocess.Popen(
                [*TIED, FIREFOX, *headless, "--no-remote", "--profile", profile,
                 "--remote-debugging-port=0", "--width=800", "--height=600", start],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                env=env, start_new_session=True)
            listening = threading.Event()
            threading.Thread(target=self._read_stderr, args=(listening,), daemon=True).start()
            if not listening.wait(START_TIMEOUT):
                raise Failure("Firefox did not listen for WebDriver BiDi in %d s: %s"
                              % (START_TIMEOUT, "\n".join(self.stderr[-20:])))
            url = re.search(r"ws://[\w.:]+", self.listening).group(0)
            self.connection = Connection(url + "/session", COMMAND_TIMEOUT)
            self.send("session.new", {"capabilities": {}})
            tree = self.send("browsingContext.getTree", {"maxDepth": 0})
            self.context = tree["contexts"][0]["context"]
            if self.record_requests:
                self.send("session.subscribe", {"events": ["network.beforeRequestSent"]})
            self._add_before_load(CLOCK)
            if self.x is not None:
                self._add_before_load(COUNT_KEYS)
                self._focus_window()
        except BaseException:
            self.close()
            raise
        return self

    def _read_stderr(self, listening):
        for line in self.process.stderr:
            line = line.decode("utf-8", "replace").rstrip()
            self.stderr.append(line)
            if "WebDriver BiDi listening on" in line:
                self.listening = line
                listening.set()

    def _focus_window(self):
        """Gives Firefox's window the X keyboard's focus (there is no window manager to)."""
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            found = self.x.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], check=False).split()
            if found:
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure("no visible window of Firefox's in %d s" % START_TIMEOUT)
            time.sleep(0.1)
        self.x.run(["xdotool", "windowfocus", "--sync", found[0]])

    def close(self):
        self.stop()
        self.remove_profile_and_x()

    def stop(self):
        if self.connection is not None:
            try:
                self.connection.send("browser.close", timeout=STOP_TIMEOUT)
            except Exception:
                pass  # it goes below all the same
            self.connection.close()
            self.connection = None
        if self.process is not None:
            try:
                self.process.wait(STOP_TIMEOUT)
            except subprocess.TimeoutExpired:
                pass
            # Its content processes too, whatever became of the parent.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
            self.process = None

    def processes(self):
        return descendants(self.process.pid)

    def send(self, method, params=None):
        return self.connection.send(method, params)

    # --- the page -------------------------------------------------------------------------

    def _add_before_load(self, source):
        self.send("script.addPreloadScript",
                  {"functionDeclaration": "() => {\n%s\n}" % source})

    def preload(self, script):
        if script not in self.before_load:
            self._add_before_load(script)
            self.before_load.add(script)

    def goto(self, url):
        self.fingers.clear()
        self.send("browsingContext.navigate", {"context": self.context, "url": url,
                                               "wait": "complete"})
        if self.x is not None:
            self.wait_until("the page to have the keyboard", "document.hasFocus()",
                            timeout=KEY_TIMEOUT)

    def js(self, script, *args):
        """Runs script as a function's body with args as its arguments; gives what it returns
        as JSON gives it. With JavaScript off, in a sandbox of the test's own."""
        target = {"context": self.context}
        if not self.scripts:
            target["sandbox"] = "zorveni-test"
        result = self.send("script.evaluate", {
            "expression": "JSON.stringify((function () {\n%s\n}).apply(window, %s))"
                          % (script, json.dumps(args)),
            "target": target, "awaitPromise": False, "resultOwnership": "none"})
        if result["type"] == "exception":
            raise Failure("script failed: %s\n%s" % (result["exceptionDetails"]["text"], script))
        value = result["result"]
        return json.loads(value["value"]) if value["type"] == "string" else None

    def requests(self):
        """The URLs the browser loaded so far, in order."""
        self.send("browsingContext.getTree", {"maxDepth": 0})  # takes in the events sent
        return [e["params"]["request"]["url"] for e in self.connection.events
                if e["method"] == "network.beforeRequestSent"]

    def set_window(self, width, height, ratio=1, mobile=False):
        """The page's window in CSS pixels, at ratio device pixels a CSS pixel. Firefox lays a
        page out at the window's width always, as a mobile browser does one that asks for it."""
        self.send("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": ratio})

    def reset_window(self):
        self.send("browsingContext.setViewport", {
            "context": self.context, "viewport": None, "devicePixelRatio": None})

    def enable_touch(self):
        """Touch events are on from the start (the profile's preference)."""

    # --- keys, touches, clicks ------------------------------------------------------------

    def _actions(self, sources):
        self.send("input.performActions", {"context": self.context, "actions": sources})

    def key(self, name, modifiers=0, repeats=0):
        """Presses a key (held for repeats auto-repeats) and releases it."""
        if self.x is not None:
            self.x_key(name, modifiers, repeats)
        else:
            self._actions([key_actions(name, modifiers, repeats)])

    def touch(self, kind, points):
        """One touch event (touchStart, touchMove, touchEnd) with fingers [(id, x, y), ...]
        in CSS pixels: several fingers at once in one event."""
        def finger(i, actions):
            return {"type": "pointer", "id": "finger%d" % i,
                    "parameters": {"pointerType": "touch"}, "actions": actions}
        if kind == "touchStart":
            sources = [finger(i, [{"type": "pointerMove", "x": x, "y": y},
                                  {"type": "pointerDown", "button": 0}]) for i, x, y in points]
            self.fingers.update(i for i, _, _ in points)
        elif kind == "touchMove":
            sources = [finger(i, [{"type": "pointerMove", "x": x, "y": y}])
                       for i, x, y in points]
        else:
            sources = [finger(i, [{"type": "pointerUp", "button": 0}])
                       for i in sorted(self.fingers)]
            self.fingers.clear()
        self._actions(sources)

    def click(self, x, y):
        self._actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": x, "y": y},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    # --- pixels ---------------------------------------------------------------------------

    def screenshot(self, x, y, width, height):
        """What the page shows in a rectangle of CSS pixels: (width, height, RGB bytes) in
        device pixels."""
        # Firefox draws the clip from whole CSS pixels, resampled unless they start on whole
        # device pixels too: a clip around the one asked for on such a grid, then the device
        # pixels asked for cut out of it.
        ratio = self.js("return devicePixelRatio")
        step = next(n for n in range(1, 101) if abs(n * ratio - round(n * ratio)) < 1e-6)
        left, top = math.floor(x / step) * step, math.floor(y / step) * step
        right, bottom = math.ceil((x + width) / step) * step, math.ceil((y + height) / step) * step
        shot = self.send("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": left, "y": top, "width": right - left,
                     "height": bottom - top}})
        return cut(decode(base64.b64decode(shot["data"])), round((x - left) * ratio),
                   round((y - top) * ratio), round(width * ratio), round(height * ratio),
                   (x, y, width, height))
