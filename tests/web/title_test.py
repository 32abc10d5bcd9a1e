#!/usr/bin/env python3
"""The title field the page shows before its module has started (Chromium, Firefox or WebKit):
with the module's start held back, the window's box is laid out and shows the title screen, at
a scale of 1 and of 2, each field pixel a hard-edged block, from the first frame it shows in,
and the module's script runs only after such a frame;
once the module runs, its field on screen and on the canvas are exactly those pixels; keys
pressed, the touch controls tapped and a gamepad's Start held while the module was held back
did nothing, and Space, the start control or the pad's Start then starts a game; the pad, shown
to the page before the module ran, is its player's from the start.

Usage: /usr/bin/python3 -m tests.web.title_test chromium|firefox|webkit build/web/zorveni.html

Exits 0 on success, 1 on a failed check.
"""

import sys

from tests.e2e.game_checks import check_title, describe_painted
from tests.e2e.xsession import exit_with
from tests.web.browser import Failure, engine_argument, launch, log
from tests.web.game_page import CLIENT_WIDTH, RECORD_PUTS, GamePage
from tests.web.page_test import expect, two_frames
from tests.web.pad_test import PADS, Pads, pad_id
from tests.web.touch_test import tap

# Runs before the page's own scripts: the module's wasm is instantiated only once the test
# calls zorveniRelease(); at every animation frame, whether the window's box shows, and
# whether by then an image has been drawn on the canvas and how many rectangles the module has
# put on it; and the frames there had been when the module's script asked for its wasm, which
# it does as it runs.
HOLD_MODULE = """
(function () {
    window.zorveniDrawn = 0;
    const drawImage = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function () {
        zorveniDrawn++;
        return drawImage.apply(this, arguments);
    };
    const instantiate = WebAssembly.instantiate;
    let release;
    const released = new Promise(function (resolve) { release = resolve; });
    window.zorveniRelease = release;
    WebAssembly.instantiate = function () {
        const args = arguments;
        if (window.zorveniFramesBeforeModule === undefined) {
            window.zorveniFramesBeforeModule = zorveniFrames.slice();
        }
        return released.then(function () { return instantiate.apply(WebAssembly, args); });
    };
    window.zorveniFrames = [];
    (function watch() {
        requestAnimationFrame(function () {
            const box = document.getElementById('Form1');
            zorveniFrames.push([box !== null && getComputedStyle(box).visibility === 'visible',
                                zorveniDrawn, window.zorveniPuts.length]);
            watch();
        });
    })();
})();
"""
MODULE_WAIT = 60  # seconds the module may take to start on a loaded machine

# Early on a gamepad: one plugged and holding Start before the module runs (its press showed
# it to the page), then, once the page knows it as red's, let go and pressed again.
def pad_early(b):
    b.js("zorveniPads.plug('red', arguments[0], 'standard'); "
         "zorveniPads.hold('red', ['start'], 0, 0, false)", pad_id(0))


def pad_start(b):
    b.wait_until("red's pad known", "!document.getElementById('RedMark').hidden", timeout=10)
    Pads(b).hold("red")
    Pads(b).tap("red", ["start"])


# (what is pressed while the module is held back, how the browser is launched, the presses,
# the press that starts a game once the module runs)
INPUTS = [
    ("keys", {}, lambda b: b.keys("space", "Down", "w"), lambda b: b.key("space")),
    ("touches", {"touch_screen": True},
     lambda b: [tap(b, "#StartButton"), tap(b, "#RedPad [data-code=ArrowLeft]")],
     lambda b: tap(b, "#StartButton")),
    # The page reads pads in animation frames, which Chromium's virtual time would hold.
    ("a pad's Start", {"test_clock": True}, pad_early, pad_start),
]


def factor_of(b, ratio):
    """The whole factor the box is laid out at."""
    width = b.js("return document.getElementById('Form1').getBoundingClientRect().width")
    return round(width * ratio / CLIENT_WIDTH)


def held_title(b, page, ratio, before_load=""):
    """Opens the page with its module held back (before_load run first); the box as shown
    then, checked to be laid out in hard-edged blocks and to show the title screen: (factor,
    field)."""
    b.open(page.path, before_load=before_load + RECORD_PUTS + HOLD_MODULE)
    b.wait_until("the window's box shown",
                 "getComputedStyle(document.getElementById('Form1')).visibility === 'visible'",
                 timeout=MODULE_WAIT)
    two_frames(b)
    expect("images drawn and rectangles put on the canvas while the module is held back",
           b.js("return [zorveniDrawn, zorveniPuts.length]"), [1, 0])
    # The module's script, which held the first frame back where it ran as the document was
    # read, runs once a frame has shown the title.
    b.wait_until("the module's script run", "window.zorveniFramesBeforeModule !== undefined",
                 timeout=MODULE_WAIT)
    frames = b.js("return zorveniFramesBeforeModule")
    if not frames or frames[-1][:2] != [True, 1]:
        raise Failure("the module's script ran before a frame showed the title "
                      "(frames before it, each shown, images drawn, rectangles put: %s)"
                      % frames)
    factor = factor_of(b, ratio)
    field = page.shown_at(ratio, factor)
    check_title(field)
    return factor, field


def released(b, page):
    """Lets the module start; returns once it has drawn. No frame showed the box before the
    title was on its canvas."""
    b.js("zorveniRelease()")
    b.wait_until("the module's field on the canvas", "zorveniPuts.length > 0",
                 timeout=MODULE_WAIT)
    two_frames(b)
    frames = b.js("return zorveniFrames")
    early = [frame for frame in frames if frame[0] and frame[1] == 0 and frame[2] == 0]
    if early:
        raise Failure("%d frame(s) showed the box with nothing on its canvas "
                      "(shown, images drawn, rectangles put): %s" % (len(early), frames))


def same_pixels(b, page, ratio, factor, before):
    """The module's field on screen and on its canvas: the held-back picture's pixels."""
    after = page.shown_at(ratio, factor)
    if after != before:
        raise Failure("at scale %s the module's field is not the title picture: before %s; "
                      "after %s" % (ratio, describe_painted(before), describe_painted(after)))
    if page.canvas() != before:
        raise Failure("the module's canvas holds other pixels than the title picture showed")


def picture_at_scales(engine, page_path):
    for ratio in (1, 2):
        with launch(engine, scale=ratio) as b:
            page = GamePage(b, page_path)
            factor, before = held_title(b, page, ratio)
            released(b, page)
            same_pixels(b, page, ratio, factor, before)
            log("scale %s: the title picture at %dx, then the module's field, pixel for pixel"
                % (ratio, factor))


def early_inputs(engine, page_path):
    """What is pressed before the module runs goes nowhere, as before the page showed the
    title early: the module starts on its title screen, and then plays."""
    for what, options, press_early, start in INPUTS:
        with launch(engine, **options) as b:
            page = GamePage(b, page_path)
            factor, before = held_title(b, page, 1, PADS)
            press_early(b)
            released(b, page)
            same_pixels(b, page, 1, factor, before)
            puts = b.js("return zorveniPuts.length")
            start(b)
            b.wait_until("a game started", "zorveniPuts.length > %d" % puts, timeout=MODULE_WAIT)
            two_frames(b)
            if page.canvas() == before:
                raise Failure("%s: no game started once the module ran" % what)
            log("%s before the module did nothing; then a game started" % what)


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    picture_at_scales(engine, argv[1])
    early_inputs(engine, argv[1])
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
