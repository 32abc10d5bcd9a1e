#!/usr/bin/env python3
"""The web app served from 127.0.0.1 as a static host would serve it: Chromium finds it
installable, its manifest and icons as it should; after one visit it opens and plays with the
server gone, and a new version published replaces the old one at the next visit, online and
then offline, the old version's copy gone; on a phone with a notch and a home indicator (where
the engine can emulate them) the field and every control keep clear of them, the field at the
largest whole factor the rest allows; and where the browser can go full screen, the players'
button does, costing the field no factor.

Usage: /usr/bin/python3 -m tests.web.app_test chromium|firefox|webkit build/web/web/app

Exits 0 on success, 1 on a failed check.
"""

import json
import pathlib
import shutil
import sys
import tempfile

from tests.e2e.field import GREEN, GREEN_START, RED, RED_START
from tests.e2e.xsession import exit_with
from tests.web.browser import Failure, engine_argument, launch, log
from tests.web.game_page import CLIENT_HEIGHT, CLIENT_WIDTH, GamePage
from tests.web.page_test import expect, two_frames
from tests.web.served import Served

SOURCE = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "web"))
import make_app  # noqa: E402  (the build's own step publishes the test's new version)

REDIRECTED = "index.html"  # the host sends it to the folder, "./"
PLAY_TIMEOUT = 30  # seconds a game may take to show its first tick on a loaded machine

# (screen, CSS width and height, device pixels a CSS pixel, what covers it on the top, right,
# bottom and left, the whole factor the field must reach there): an iPhone with a notch and a
# home indicator, upright and lying with the notch on the left.
NOTCHED = [
    ("iPhone 15 upright", 393, 852, 3, (59, 0, 34, 0), 3),
    ("iPhone 15 lying", 852, 393, 3, (0, 59, 21, 59), 3),
    # So deep that the field must go down a factor (3 without it) to keep both pads clear.
    ("a phone with a deep notch", 412, 915, 2.625, (200, 0, 100, 0), 2),
]


def rects(b):
    """The box and every control shown: {name: [x, y, width, height]} in CSS pixels."""
    return b.js("""const out = {};
        for (const e of [Form1, ...document.querySelectorAll('[data-code], #FullScreenButton')]) {
            if (!e.closest('[hidden]')) {
                const r = e.getBoundingClientRect();
                out[e.id || e.parentElement.id + ' ' + e.dataset.code] = [r.x, r.y, r.width, r.height];
            }
        }
        return out""")


def started(b, what):
    """Waits until the game's page has laid its box out (a browser's error page has none) and
    its module has started: the box shows the title before that, and keys and touches do
    nothing until then."""
    b.wait_until("the page's box laid out and its module started (%s)" % what,
                 "!!window.Form1 && Form1.style.visibility === 'visible' && "
                 "window.zorveniPage !== undefined && zorveniPage.attached()",
                 timeout=PLAY_TIMEOUT)


def plays(b, what):
    """The page opened and its game runs: Space paints the two start pixels, and a tick comes."""
    started(b, what)
    page = GamePage(b, None)
    b.key("space")
    painted = page.canvas().painted()
    expect("the start pixels %s" % what, {p: painted.get(p) for p in (RED_START, GREEN_START)},
           {RED_START: RED, GREEN_START: GREEN})
    b.wait_until("a tick (%s)" % what, """(function () {
        const d = Image1.getContext('2d').getImageData(%d, %d, 1, 1).data;
        return d[0] === 255 && d[1] === 0; })()""" % (RED_START[0], RED_START[1] + 1),
                 timeout=PLAY_TIMEOUT)


def caches_become(b, what, names):
    """Waits until the page's caches are those named (asking again at each look)."""
    b.wait_until(what, "(caches.keys().then(k => { window.zorveniCaches = k; }), "
                       "JSON.stringify(window.zorveniCaches) === %s)"
                 % json.dumps(json.dumps(names)), timeout=60)


def controlled(b, what):
    b.wait_until("the app's worker to control the page (%s)" % what,
                 "navigator.serviceWorker.controller !== null", timeout=60)


def first_visit(b, served):
    """The first visit, until the worker it registered controls it. (A page loading as the
    worker starts to control its scope is not its client yet: the next visit would be
    uncontrolled.)"""
    b.goto(served.url)
    controlled(b, "first visit")


def installable(b, served):
    if b.engine != "chromium":
        log("SKIPPED in %s: installability (only Chromium reports its own check)" % b.engine)
        return
    expect("Chromium's installability errors", b.cdp("Page.getInstallabilityErrors"),
           {"installabilityErrors": []})
    manifest = b.cdp("Page.getAppManifest")
    expect("the manifest Chromium read, and its errors",
           [manifest["url"], manifest["errors"]], [served.url + "app.webmanifest", []])
    log("installable in Chromium, its manifest read without an error")


def publish(folder, marker):
    """A new version of the page in the folder, and its worker made as the build makes it."""
    page = folder / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace(
        "<head>", '<head>\n<meta name="version" content="%s">' % marker, 1), encoding="utf-8")
    kept = make_app.read_worker(folder / "worker.js")[1][1:]
    make_app.write_worker(folder, SOURCE / "web" / "app_worker.js", "worker.js", "index.html", kept)


def version_shown(b):
    return b.js("const m = document.querySelector('meta[name=version]'); return m && m.content")


def version(folder):
    return make_app.read_worker(folder / "worker.js")[0]


def offline_and_updated(b, served, folder):
    plays(b, "online")
    # Through the worker, a page the host redirects to opens as well.
    b.goto(served.url + REDIRECTED)
    plays(b, "redirected by the host")
    first = ["zorveni-" + version(folder)]
    caches_become(b, "the first version's cache", first)
    served.stop()
    b.goto(served.url)
    plays(b, "with the server gone")
    log("after one visit it opens and plays offline (%s)" % first)

    served.start()
    publish(folder, "2")
    if ["zorveni-" + version(folder)] == first:
        raise Failure("the new version's worker has the old one's version")
    b.goto(served.url)
    expect("the version shown at the next visit", version_shown(b), "2")
    caches_become(b, "the new version's cache alone", ["zorveni-" + version(folder)])
    served.stop()
    b.goto(served.url)
    expect("the version shown offline after the update", version_shown(b), "2")
    plays(b, "updated, with the server gone")
    served.start()
    log("a new version replaced the old at the next visit, online and offline")


def safe_area(b, served):
    if b.engine != "chromium":
        log("SKIPPED in %s: the notch's insets (it cannot emulate them)" % b.engine)
        return
    b.enable_touch()
    for screen, width, height, ratio, (top, right, bottom, left), factor in NOTCHED:
        b.set_window(width, height, ratio, mobile=True)
        b.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {
            "top": top, "right": right, "bottom": bottom, "left": left}})
        b.goto(served.url)
        started(b, screen)
        two_frames(b)
        shown = rects(b)
        box = shown["Form1"]
        expect("%s: the box in device pixels" % screen, [round(v * ratio) for v in box[2:]],
               [CLIENT_WIDTH * factor, CLIENT_HEIGHT * factor])
        clear = (left, top, width - right, height - bottom)
        for name, (x, y, w, h) in shown.items():
            if x < clear[0] - 0.01 or y < clear[1] - 0.01 or x + w > clear[2] + 0.01 or \
                    y + h > clear[3] + 0.01:
                raise Failure("%s: %s at %s is not clear of the insets %s"
                              % (screen, name, [x, y, w, h], clear))
        expect("%s: the box centred in what is clear" % screen,
               [abs(box[0] * 2 + box[2] - clear[0] - clear[2]) <= 1,
                abs(box[1] * 2 + box[3] - clear[1] - clear[3]) <= 1], [True, True])
        log("%s: %dx, the box and %d controls clear of %s" % (screen, factor, len(shown) - 1,
                                                               (top, right, bottom, left)))
    b.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {}})
    b.reset_window()


def full_screen(b, served):
    """Where the browser can go full screen, the button beside start does, clicked, and back
    at another click; the field keeps its factor or gains."""
    if b.engine == "webkit":
        log("SKIPPED in webkit: going full screen with a tap (its driver sends no touches)")
        return
    b.enable_touch()
    b.set_window(412, 915, 2.625, mobile=True)
    b.goto(served.url)
    started(b, "before going full screen")
    b.tap((2, 2))  # the first touch shows the touch controls, where the pointer did not
    b.wait_until("the touch controls", "!GreenPad.hidden", timeout=30)
    offered, hidden = b.js("return [document.fullscreenEnabled, FullScreenButton.hidden]")
    expect("the full screen button shown where the browser can go full screen", hidden,
           not offered)
    if not offered:
        log("SKIPPED in %s: going full screen (it has no Fullscreen API here)" % b.engine)
        return
    if b.engine == "firefox":
        # Measured: a trusted click's request gets fullscreenerror from Firefox without a window.
        log("SKIPPED in firefox: going full screen (headless, it refuses every request)")
        return
    before = b.js("return Form1.getBoundingClientRect().width")
    # Clicked: a tap some engines' tests only make up in script, which asks no browser for
    # anything a user must do.
    x, y, w, h = rects(b)["FullScreenButton"]
    b.click(x + w / 2, y + h / 2)
    b.wait_until("the page full screen", "document.fullscreenElement !== null", timeout=30)
    two_frames(b)
    after = b.js("return Form1.getBoundingClientRect().width")
    if after < before:
        raise Failure("full screen, the box went from %s to %s CSS pixels wide" % (before, after))
    x, y, w, h = rects(b)["FullScreenButton"]
    b.click(x + w / 2, y + h / 2)
    b.wait_until("the page back from full screen", "document.fullscreenElement === null",
                 timeout=30)
    b.reset_window()
    log("a click on the button goes full screen and another comes back, the box %s then %s wide"
        % (before, after))


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="zorveni-app-") as copy:
        folder = pathlib.Path(copy) / "app"
        shutil.copytree(argv[1], folder)
        with Served(folder, {"/" + REDIRECTED: "/"}) as served, launch(engine) as b:
            first_visit(b, served)
            installable(b, served)
            offline_and_updated(b, served, folder)
            safe_area(b, served)
            full_screen(b, served)


if __name__ == "__main__":
    exit_with(main)
