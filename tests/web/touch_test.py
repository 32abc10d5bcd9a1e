#!/usr/bin/env python3
"""The game's page on touch screens and large windows, in a browser (Chromium, Firefox or
WebKit) given a phone's or a tablet's metrics and multi-touch.

Usage: /usr/bin/python3 -m tests.web.touch_test chromium|firefox|webkit build/web/zorveni.html

On a phone in portrait and landscape and a tablet in both: the page fits with nothing to
scroll, the field at the largest whole factor beside both players' controls; the start and
speed controls act as Space and the keypad keys; both players steer at once with fingers down
in the same event, judged by the field's pixels; a touch in red's controls never moves green;
pinch, double tap and a pull from the top neither zoom nor scroll. The page's timers run on
the test's clock (clock.js), which stands still but for the ticks the test runs, so that no
touch races a tick (touches wait for animation frames, which Chromium's virtual time would
hold). Then a 1920x1080 desktop window: field pixels as 3x3 squares, centred, no controls
until the first touch. Exits 0 on success, 1 on a failed check.
"""

import sys

from tests.e2e.game_checks import check_clean, check_title, describe_trails, is_new_game, trails
from tests.e2e.xsession import exit_with
from tests.web.browser import Failure, engine_argument, launch, log
from tests.web.game_page import CLIENT_HEIGHT, CLIENT_WIDTH, GamePage
from tests.web.page_test import expect, ticks, two_frames
from tests.web.screens_test import fits

# (what, CSS width, height, device pixels per CSS pixel, the whole factor the field must get)
SCREENS = [
    ("phone in portrait", 390, 844, 3, 3),
    ("phone in landscape", 844, 390, 3, 3),
    ("tablet in landscape", 1024, 768, 2, 4),
    ("tablet in portrait", 768, 1024, 2, 4),
]
CONTROLS = ["RedPad", "GreenPad", "StartButton", "FasterButton", "SlowerButton"]


def rect(b, selector):
    r = b.js("return document.querySelector(arguments[0]).getBoundingClientRect()", selector)
    return r["x"], r["y"], r["width"], r["height"]


def centre(b, selector):
    x, y, width, height = rect(b, selector)
    return x + width / 2, y + height / 2


def tap(b, selector):
    b.tap(centre(b, selector))


# Runs before the page's own scripts, after the clock: keeps the period of every timer the page
# asks for.
RECORD_PERIODS = """
window.periods = [];
const clockSetInterval = window.setInterval;
window.setInterval = function (call, period) {
    periods.push(period);
    return clockSetInterval.apply(window, arguments);
};
"""
# The periods the clock asks for as keypad minus (or slower) doubles the interval from 1 ms
# to 1024, ten presses in a game: each re-arms the timer, never faster than a frame.
SLOWER_PERIODS = [16, 16, 16, 16, 32, 64, 128, 256, 512, 1024]
SLOWEST = SLOWER_PERIODS[-1]


def expect_runs(page, what, red_runs, green_runs):
    """Red's and green's trails on the canvas, each one line with these runs from its start."""
    for name, trail, runs in zip(("red", "green"), trails(page.canvas()), (red_runs, green_runs)):
        check_clean(trail)
        expect("%s: %s's runs" % (what, name), trail.runs(), runs)


def start_and_speed(b, page, what):
    """Start is Space and slower is keypad minus: the timer's periods double as they do. No
    tick comes until the test runs one."""
    tap(b, "#StartButton")
    b.tap(centre(b, "#RedPad [data-code=ArrowLeft]"), centre(b, "#GreenPad [data-code=KeyD]"))
    for _ in range(10):
        tap(b, "#SlowerButton")
    expect("%s: the timer's periods after start and slower ten times" % what,
           b.js("return periods.splice(0)"), [16] + SLOWER_PERIODS)
    # From here on the game runs at its slowest pace: each tick halfway between two of the
    # test's steps.
    b.advance(SLOWEST // 2)
    ticks(b, 1, SLOWEST)
    expect_runs(page, "%s: a tick after the turns" % what, [("left", 1)], [("right", 1)])
    # Start at any time: a game with a turn in it gives way to a new one, straight.
    tap(b, "#StartButton")
    ticks(b, 1, SLOWEST)
    field = page.canvas()
    if not is_new_game(field):
        raise Failure("%s: no new game a tick after start: %s" % (what, describe_trails(field)))
    expect_runs(page, "%s: a new game a tick after start" % what, [("down", 1)], [("up", 1)])
    log("%s: start and slower act as Space and keypad minus" % what)


def play_both_at_once(b, page, what):
    """Both players steer with fingers down in one event; a touch that starts in red's pad
    never steers green, not even when it slides into green's."""
    # Red turns to the screen's left, green to its right: one touch event, two fingers.
    b.tap(centre(b, "#RedPad [data-code=ArrowLeft]"), centre(b, "#GreenPad [data-code=KeyD]"))
    ticks(b, 2, SLOWEST)
    expect_runs(page, "%s: both turned" % what, [("down", 1), ("left", 2)],
                [("up", 1), ("right", 2)])
    # A finger down on red's "down", sliding onto green's "up": only red turns.
    b.touch("touchStart", [(0,) + centre(b, "#RedPad [data-code=ArrowDown]")])
    b.touch("touchMove", [(0,) + centre(b, "#GreenPad [data-code=KeyW]")])
    b.touch("touchEnd", [])
    ticks(b, 2, SLOWEST)
    expect_runs(page, "%s: red turned alone" % what, [("down", 1), ("left", 2), ("down", 2)],
                [("up", 1), ("right", 4)])
    log("%s: both players steer at once; red's touches never steer green" % what)


def faster(b, what):
    """Faster is keypad plus: the periods halve back to a frame's. The first with a finger on
    red's way ahead in the same touch event: each finger presses once, no more."""
    b.tap(centre(b, "#FasterButton"), centre(b, "#RedPad [data-code=ArrowDown]"))
    for _ in range(9):
        tap(b, "#FasterButton")
    expect("%s: the timer's periods after faster ten times" % what,
           b.js("return periods.splice(0)"), list(reversed(SLOWER_PERIODS))[1:] + [16])
    log("%s: faster acts as keypad plus" % what)


def no_zoom_or_scroll(b, what):
    """Pinch, double tap and a pull down from the top leave the page as it is."""
    b.js("window.stillHere = true")
    x, y = centre(b, "#Image1")
    b.touch("touchStart", [(0, x - 10, y), (1, x + 10, y)])
    for step in range(1, 6):
        b.touch("touchMove", [(0, x - 10 - 20 * step, y - 20 * step),
                              (1, x + 10 + 20 * step, y + 20 * step)])
    b.touch("touchEnd", [])
    b.tap((x, y))
    b.tap((x, y))
    b.touch("touchStart", [(0, x, 5)])
    for step in range(1, 6):
        b.touch("touchMove", [(0, x, 5 + 60 * step)])
    b.touch("touchEnd", [])
    two_frames(b)
    expect("%s: scale, scroll and page after pinch, double tap and pull" % what,
           b.js("return [visualViewport.scale, scrollX, scrollY, window.stillHere]"),
           [1, 0, 0, True])
    expect("%s: a long press's menu and text selection" % what, b.js(
        """const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
           document.getElementById('Image1').dispatchEvent(menu);
           const style = getComputedStyle(document.body);
           return [menu.defaultPrevented, style.userSelect || style.webkitUserSelect]"""),
        [True, "none"])
    log("%s: pinch, double tap and a pull leave the page unzoomed and unscrolled" % what)


def touch_screens(engine, path):
    for what, width, height, ratio, factor in SCREENS:
        with launch(engine, touch_screen=True, test_clock=True) as b:
            b.set_window(width, height, ratio, mobile=True)
            b.open("about:blank", before_load=RECORD_PERIODS)
            page = GamePage(b, path)
            page.open()
            b.pause_time()
            expect("%s: controls shown on a touch screen" % what,
                   b.js("return arguments[0].map(id => document.getElementById(id).hidden)",
                        CONTROLS), [False] * len(CONTROLS))
            fits(b, what, width, height, ratio, factor)
            log("%s: fits at %dx, centred, controls apart" % (what, factor))
            start_and_speed(b, page, what)
            play_both_at_once(b, page, what)
            faster(b, what)
            no_zoom_or_scroll(b, what)


def desktop(engine, path):
    """A 1920x1080 window: the field's pixels 3x3 squares, centred; the touch controls come
    with the first touch, and the field stays at 3x beside them."""
    with launch(engine) as b:
        b.set_window(1920, 1080)
        page = GamePage(b, path)
        page.open()
        expect("the box in a 1920x1080 window", page.box(),
               [(1920 - 3 * CLIENT_WIDTH) // 2, (1080 - 3 * CLIENT_HEIGHT) // 2,
                3 * CLIENT_WIDTH, 3 * CLIENT_HEIGHT])
        check_title(page.shown_at(1, 3))
        expect("controls before any touch",
               b.js("return arguments[0].map(id => document.getElementById(id).hidden)",
                    CONTROLS), [True] * len(CONTROLS))
        b.enable_touch()
        b.tap((20, 540))
        expect("controls after the first touch",
               b.js("return arguments[0].map(id => document.getElementById(id).hidden)",
                    CONTROLS), [False] * len(CONTROLS))
        fits(b, "1920x1080 window", 1920, 1080, 1, 3)
        expect("focus after a touch", b.js("return document.activeElement.id"), "Image1")
    log("1920x1080: the field at 3x3, centred; controls with the first touch")


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    touch_screens(engine, argv[1])
    desktop(engine, argv[1])
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
