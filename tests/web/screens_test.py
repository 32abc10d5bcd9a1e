#!/usr/bin/env python3
"""The game's page on the screens of phones and tablets, in a headless browser (Chromium or
Firefox) given each screen's metrics and a touch screen: the field at the largest whole factor
of device pixels a field pixel at which both players' pads still fit, every touch target large
and apart, nothing off the screen or over the window's box, red's pad turned towards red's end;
in portrait and in landscape, loaded at that size and turned to it while open. Nothing drawn
before the first layout moves: no layout shift in Chromium's own measure, and in either engine
the box never shown anywhere but where it ends up.

Usage: /usr/bin/python3 -m tests.web.screens_test chromium|firefox build/web/zorveni.html

Exits 0 on success, 1 on a failed check.
"""

import math
import sys

from tests.e2e.xsession import exit_with
from tests.web.browser import Failure, engine_argument, launch, log
from tests.web.game_page import CLIENT_HEIGHT, CLIENT_WIDTH, GamePage
from tests.web.page_test import expect, two_frames

LEAST = 44  # CSS pixels: the least side of a touch target the phone platforms recommend
APART = 8  # CSS pixels between two targets, so that a thumb on one misses the other
LAYOUT_UNIT = 1 / 64  # the browsers' layout unit, in CSS pixels

# (screen, CSS width and height in portrait, device pixels a CSS pixel, the whole factor the
# field must reach in portrait and in landscape)
SCREENS = [
    ("iPhone SE", 375, 667, 2, 2, 2),
    ("Galaxy A", 360, 740, 2, 2, 2),
    ("Moto G", 412, 823, 1.75, 2, 2),
    ("Pixel 7", 412, 915, 2.625, 3, 3),
    ("Galaxy S20", 360, 800, 3, 3, 3),
    ("iPad", 820, 1180, 2, 5, 5),
    ("iPhone 15", 393, 852, 3, 3, 3),
    ("Galaxy Z Fold, folded", 280, 653, 3, 2, 2),  # the narrowest
    # Too short for both pads beside the box at 2 in portrait, too narrow in landscape.
    ("iPhone 5", 320, 568, 2, 1, 1),
    ("iPad Pro 12.9", 1024, 1366, 2, 6, 6),
    ("a touch laptop's screen", 768, 1366, 1, 2, 2),
]

# Runs before the page's own scripts: where the window's box and the field are whenever the box
# shows, from when it comes into the document (before any script has laid it out) and in each
# frame, up to the third frame that shows it.
WATCH_FRAMES = """
window.zorveniShown = [];
(function () {
    function note() {
        const box = document.getElementById('Form1');
        if (box && getComputedStyle(box).visibility === 'visible') {
            zorveniShown.push(['Form1', 'Image1'].map(function (id) {
                const r = document.getElementById(id).getBoundingClientRect();
                return [r.x, r.y, r.width, r.height];
            }));
        }
        return box;
    }
    const inserted = new MutationObserver(function () {
        if (note()) { inserted.disconnect(); }
    });
    inserted.observe(document, {childList: true, subtree: true});
    (function watch() {
        requestAnimationFrame(function () {
            note();
            if (zorveniShown.length < 3) { watch(); }
        });
    })();
})();
"""
LAYOUT_SHIFTS = """
return new Promise(function (done) {
    new PerformanceObserver(function (list, observer) {
        observer.disconnect();
        done(list.getEntries().map(e => [e.value, e.hadRecentInput]));
    }).observe({type: 'layout-shift', buffered: true});
    // Buffered entries come in the observer's first call; with none, it is never called.
    requestAnimationFrame(() => requestAnimationFrame(() => done([])));
});
"""

# Each way on a pad, by the key it sends, and where on the screen that way is from the pad's
# middle: red's pad, turned towards red, steers by the screen's ways as green's does.
WAYS = {"RedPad": {"ArrowUp": (0, -1), "ArrowDown": (0, 1), "ArrowLeft": (-1, 0),
                   "ArrowRight": (1, 0)},
        "GreenPad": {"KeyW": (0, -1), "KeyS": (0, 1), "KeyA": (-1, 0), "KeyD": (1, 0)}}


def rects(b):
    """The window's box, the field, each pad, and every touch target shown (the full screen
    button's too), by name:
    [x, y, width, height] in CSS pixels; and red's pad's transform."""
    return b.js("""const out = {};
        function at(name, element) {
            const r = element.getBoundingClientRect();
            out[name] = [r.x, r.y, r.width, r.height];
        }
        at('box', Form1); at('field', Image1); at('RedPad', RedPad); at('GreenPad', GreenPad);
        for (const target of document.querySelectorAll('[data-code], #FullScreenButton')) {
            if (!target.closest('[hidden]')) {
                at(target.id || target.parentElement.id + ' ' + target.dataset.code, target);
            }
        }
        return [out, getComputedStyle(RedPad).transform]""")


def distance(a, b):
    dx = max(0, b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    dy = max(0, b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return math.hypot(dx, dy)


def middle(r):
    return r[0] + r[2] / 2, r[1] + r[3] / 2


def fits(b, what, width, height, ratio, factor):
    """Nothing to scroll or zoom; the field at the whole factor, the box centred on a whole
    device pixel; every touch target at least LEAST square, APART from the others, on the
    screen and off the box, beyond the box's ends (in portrait above or below it, in landscape
    beside it); the pads turned to their players."""
    expect("%s: the page's window, scale and scroll" % what, b.js(
        """return [innerWidth, innerHeight, visualViewport.scale,
                   document.documentElement.scrollWidth, document.documentElement.scrollHeight,
                   scrollX, scrollY]"""), [width, height, 1, width, height, 0, 0])
    shown, red_turn = rects(b)
    box = shown.pop("box")
    field = shown.pop("field")
    pads = {name: shown.pop(name) for name in WAYS}
    expect("%s: the box and the field in device pixels" % what,
           [round(v * ratio) for v in box[2:] + field[2:]],
           [CLIENT_WIDTH * factor, CLIENT_HEIGHT * factor, 290 * factor, 290 * factor])
    expect("%s: the box's corner on a whole device pixel" % what,
           [abs(v * ratio - round(v * ratio)) <= ratio * LAYOUT_UNIT for v in box[:2]],
           [True, True])
    expect("%s: the box centred" % what,
           [abs(box[0] * 2 + box[2] - width) <= 1, abs(box[1] * 2 + box[3] - height) <= 1],
           [True, True])
    # Eleven keys' targets, and going full screen where the browser can.
    expect("%s: the touch targets shown" % what, len(shown),
           11 + (1 if b.js("return document.fullscreenEnabled") else 0))
    portrait = height >= width
    for name, r in shown.items():
        x, y, w, h = r
        if w < LEAST - LAYOUT_UNIT or h < LEAST - LAYOUT_UNIT:
            raise Failure("%s: %s at %s is smaller than %d px" % (what, name, r, LEAST))
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise Failure("%s: %s at %s is off the screen" % (what, name, r))
        # Beside the box in portrait (or above or below it in landscape) a target would take
        # room from the field.
        ends = (y + h <= box[1] or y >= box[1] + box[3]) if portrait else (
            x + w <= box[0] or x >= box[0] + box[2])
        if not ends:
            raise Failure("%s: %s at %s is beside the box %s, or over it" % (what, name, r, box))
    names = sorted(shown)
    for i, name in enumerate(names):
        for other in names[i + 1:]:
            if distance(shown[name], shown[other]) < APART - LAYOUT_UNIT:
                raise Failure("%s: %s at %s and %s at %s are less than %d px apart"
                              % (what, name, shown[name], other, shown[other], APART))
    # Each pad's ways point where they steer on the screen, and red's is turned half round,
    # its arrows upside down, facing red across the table.
    for pad, ways in WAYS.items():
        cx, cy = middle(pads[pad])
        for code, (dx, dy) in ways.items():
            x, y = middle(shown["%s %s" % (pad, code)])
            if not (dx * (x - cx) > 1 and abs(y - cy) < 1 or dy * (y - cy) > 1 and abs(x - cx) < 1):
                raise Failure("%s: %s's %s at %s is not its way %s from the pad's middle %s"
                              % (what, pad, code, (x, y), (dx, dy), (cx, cy)))
    turn = [float(v) for v in red_turn[len("matrix("):-1].split(",")]
    expect("%s: red's pad turned half round" % what, [round(v, 6) + 0 for v in turn[:4]],
           [-1, 0, 0, -1])
    # Red's on the side of the box's top, where red's rider starts; green's on its bottom's.
    red, green = pads["RedPad"], pads["GreenPad"]
    ends = (red[1] + red[3] <= box[1] and green[1] >= box[1] + box[3]) if portrait else (
        red[0] + red[2] <= box[0] and green[0] >= box[0] + box[2]
        and middle(red)[1] < middle(green)[1])
    if not ends:
        raise Failure("%s: red's pad %s and green's %s are not at their ends of the box %s"
                      % (what, red, green, box))


def nothing_moved(b, what, shifts_measured):
    """Whenever the window's box showed, from when it came into the document, it and the field
    stood where they stand now; and where the engine measures layout shifts (Chromium), it
    measured none at all."""
    two_frames(b)
    now = b.js("""return ['Form1', 'Image1'].map(function (id) {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.x, r.y, r.width, r.height]; })""")
    frames = b.js("return zorveniShown")
    if not frames or any(frame != now for frame in frames):
        raise Failure("%s: the box and field where they showed at first %s, "
                      "not where they stand %s" % (what, frames, now))
    if shifts_measured:
        expect("%s: layout shifts on load (score, after input)" % what,
               b.js(LAYOUT_SHIFTS), [])


def check_screens(b, page, screens, shifts_measured):
    for screen, width, height, ratio, upright, lying in screens:
        turned = [("portrait", width, height, upright), ("landscape", height, width, lying)]
        for i, (orientation, w, h, factor) in enumerate(turned):
            what = "%s in %s" % (screen, orientation)
            b.set_window(w, h, ratio, mobile=True)
            page.open()
            nothing_moved(b, what, shifts_measured)
            fits(b, what, w, h, ratio, factor)
            # Turned round while open, to the other orientation.
            ow, oh, other = turned[1 - i][1:]
            b.set_window(ow, oh, ratio, mobile=True)
            b.wait_until("the window turned", "innerWidth === %d && innerHeight === %d"
                         % (ow, oh), timeout=10)
            two_frames(b)
            fits(b, "%s, turned to %s" % (screen, turned[1 - i][0]), ow, oh, ratio, other)
            log("%s: %dx at %sx%s @%s, targets apart, red's pad to red; nothing moved on "
                "load" % (what, factor, w, h, ratio))


def browsers(engine):
    """The screens by the browser that shows them, with the scale it starts at: one browser
    for all where its scale can change while it runs, else one for each scale, the screens it
    cannot show said and left."""
    probe = launch(engine, touch_screen=True)
    if probe.can("scale changes"):
        return [(None, SCREENS)]
    shown = []
    for screen in SCREENS:
        name, width, ratio = screen[0], screen[1], screen[3]
        if ratio != int(ratio) and not probe.can("fractional scales"):
            probe.skip("%s at scale %s" % (name, ratio), "fractional scales")
        elif width < probe.LEAST_WIDTH:
            probe.skip("%s, %d wide" % (name, width), "narrow windows")
        else:
            shown.append(screen)
    return [(ratio, [s for s in shown if s[3] == ratio]) for ratio in sorted({s[3] for s in shown})]


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    for scale, screens in browsers(engine):
        with launch(engine, scale=scale, touch_screen=True) as b:
            b.open("about:blank", before_load=WATCH_FRAMES)
            page = GamePage(b, argv[1])
            shifts_measured = b.js(
                "return PerformanceObserver.supportedEntryTypes.includes('layout-shift')")
            if not shifts_measured:
                log("SKIPPED in %s: the layout shift score (it measures none); where the box "
                    "showed stands for it" % engine)
            check_screens(b, page, screens, shifts_measured)


if __name__ == "__main__":
    exit_with(main)
