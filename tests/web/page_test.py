#!/usr/bin/env python3
"""The game's page in headless Chromium, opened from disk and played with key events that
carry physical key codes.

Usage: /usr/bin/python3 page_test.py build/web/zorveni.html [path/to/zorveni.ico]

The page first as it opens (title, layout, focus, icon, no requests), the keys it keeps from
the browser and those it leaves; then games on the page's virtual time, so that every tick is
counted: the two start pixels, both players' routes under a US and a Russian layout and with
Alt held, the pace each speed key gives, a head-on end, and only changed rectangles put on the
canvas. Last, the page at other screen scales. Exits 0 on success, 1 on a failed check.
"""

import base64
import json
import sys

from browser import ALT, CTRL, Browser, Failure, file_url, log
from facts import fact
from field import GREEN, GREEN_START, OFFSET, PROMPT_BOX, RED, RED_START, SIZE, Field, inside
from game_checks import PRESSES_TO_SLOWEST, check_title, describe_painted, has_result, trails
from game_page import CLIENT_HEIGHT, CLIENT_WIDTH, GamePage
from play_test import GREEN_KEYS, RED_KEYS
from xsession import exit_with

PERIOD = fact("ShortestTimerPeriod")  # the page's timer runs no faster, like the window's

# Both riders' route: (heading, ticks). The two never come near each other.
ROUTE = [("left", 12), ("down", 8), ("right", 30), ("up", 5)]
GREEN_ROUTE = [("right", 12), ("up", 8), ("left", 30), ("down", 5)]
STRAIGHT = 10  # ticks before the first turn


def expect(what, got, wanted):
    if got != wanted:
        raise Failure("%s: got %r, expected %r" % (what, got, wanted))


# --- the page as it opens ------------------------------------------------------------------

def opened(b, page, icon_path):
    expect("page title", b.js("return document.title"), fact("Caption"))
    rects = b.js("""return ['Form1', 'Image1'].map(id => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.x, r.y, r.width, r.height]; })""")
    expect("window box", rects[0], [0, 0, CLIENT_WIDTH, CLIENT_HEIGHT])
    expect("field", rects[1], [OFFSET, OFFSET, SIZE, SIZE])
    expect("focused element", b.js("return document.activeElement.id"), "Image1")

    field = page.capture()
    check_title(field)
    # The box around the field is the system's button face, as the window's is.
    face = b.js("""const probe = document.createElement('div');
        probe.style.background = 'ButtonFace'; document.body.append(probe);
        const colour = getComputedStyle(probe).backgroundColor; probe.remove(); return colour""")
    width, height, raster = b.screenshot(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT)
    corners = {tuple(raster[(y * width + x) * 3:(y * width + x) * 3 + 3])
               for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1),
                            (OFFSET - 1, OFFSET - 1), (OFFSET + SIZE, OFFSET + SIZE))}
    expect("the box's colour", ["rgb(%d, %d, %d)" % c for c in corners], [face])

    href = b.js("return document.querySelector('link[rel=icon]').href")
    prefix = "data:image/x-icon;base64,"
    if not href.startswith(prefix):
        raise Failure("the page's icon is not an .ico data: URL: %.60s" % href)
    if icon_path:
        with open(icon_path, "rb") as f:
            expect("the page's icon, byte for byte", base64.b64decode(href[len(prefix):]), f.read())
    log("opens as the window: title, box, field at (8, 8), focus, icon, title screen")


def no_requests(b, page_path):
    """Everything the page loaded came from its own file: no request went anywhere else."""
    urls = []
    for entry in b.driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    own = file_url(page_path)
    if own not in urls:
        raise Failure("no request for the page's file %s among %s" % (own, urls))
    # What the browser loaded before the page (its blank start page) is not the page's.
    since = urls[urls.index(own):]
    other = [u for u in since if u != own and not u.startswith("data:")]
    if other:
        raise Failure("requests besides the page's own file: %s" % other)
    log("no request but the page's own file (%d in all)" % len(since))


def focus(b):
    # A click anywhere in the window's box gives the field the keyboard again.
    for x, y in ((300, 310), (150, 150)):
        b.js("document.activeElement.blur()")
        expect("focus after blur", b.js("return document.activeElement.id"), "")
        b.click(x, y)
        expect("focus after a click at (%d, %d)" % (x, y),
               b.js("return document.activeElement.id"), "Image1")
    log("a click gives the field the focus")


def keys_and_scrolling(b):
    """The game's own keys never scroll or leave the page; every other key is the browser's."""
    b.js("""window.keptKeys = [];
        addEventListener('keydown', e => keptKeys.push([e.code, e.defaultPrevented]));""")
    # A window smaller than the box, so that the page can scroll.
    b.cdp("Emulation.setDeviceMetricsOverride",
          {"width": 200, "height": 150, "deviceScaleFactor": 1, "mobile": False})
    own = ["Down", "Right", "space", "Up", "Left", "w", "a", "s", "d", "KP_Add", "KP_Subtract"]
    for name in own:
        b.key(name, repeats=2)
    b.key("Left", modifiers=ALT)  # going back in the history
    b.key("Down", modifiers=ALT)
    expect("scroll position after the game's keys", b.js("return [scrollX, scrollY]"), [0, 0])
    kept = b.js("return keptKeys.splice(0)")
    if not all(prevented for _, prevented in kept) or len(kept) != 3 * len(own) + 2:
        raise Failure("the page let some of the game's keys through: %s" % kept)

    others = [("q", 0), ("Tab", 0), ("Return", 0), ("plus", 0), ("minus", 0), ("a", CTRL),
              ("Next", 0)]
    for name, modifiers in others:
        b.key(name, modifiers=modifiers)
    kept = b.js("return keptKeys.splice(0)")
    if any(prevented for _, prevented in kept) or len(kept) != len(others):
        raise Failure("the page kept keys that are the browser's: %s" % kept)
    # Page Down, the browser's, does scroll: the page could have scrolled above.
    b.wait_until("Page Down to scroll the page", "scrollY > 0", timeout=10)
    b.cdp("Emulation.clearDeviceMetricsOverride")
    log("the game's keys kept from the browser, nothing scrolled; other keys left to it")


# --- games on virtual time -----------------------------------------------------------------

def restart(b):
    """Space on a clock re-armed at the same moment, so that the first tick comes one full
    period later (Space alone leaves a running period as it is). For any interval but the
    slowest: keypad minus and plus re-arm it twice and leave it as it was."""
    b.keys("KP_Subtract", "KP_Add", "space")
    b.advance(PERIOD // 2)


def ticks(b, count, period):
    """Exactly count ticks, from halfway through a period to halfway through another."""
    b.advance(count * period)


def run_length(page):
    return len(trails(page.canvas())[0].path) - 1


def start_pixels(b, page):
    title = page.canvas()
    page.take_puts()
    # On the title screen no key but Space does anything: the speed keys included.
    b.keys("Left", "Up", "w", "d", "KP_Add", "KP_Subtract", "KP_Subtract", "Return")
    b.advance(1000)
    if page.canvas() != title or page.take_puts():
        raise Failure("the title screen changed without Space")
    b.key("space")
    field = page.canvas()
    expect("the field right after Space", field.painted(), {RED_START: RED, GREEN_START: GREEN})
    expect("what Space put on the canvas", page.take_puts(), [(0, 0, SIZE, SIZE)])
    b.advance(PERIOD // 2)
    ticks(b, STRAIGHT, PERIOD)
    red, green = trails(page.canvas())
    expect("red after %d ticks" % STRAIGHT, red.runs(), [("down", STRAIGHT)])
    expect("green after %d ticks" % STRAIGHT, green.runs(), [("up", STRAIGHT)])
    # A tick puts its two new pixels, one by one, and nothing else.
    heads = []
    for step in range(1, STRAIGHT + 1):
        heads += [(RED_START[0], RED_START[1] + step, 1, 1),
                  (GREEN_START[0], GREEN_START[1] - step, 1, 1)]
    expect("what the ticks put on the canvas", page.take_puts(), heads)
    log("Space: the two start pixels; each tick puts its two pixels only")


def steer(b, page, red_keys, green_keys, modifiers=0, what=""):
    restart(b)
    ticks(b, STRAIGHT, PERIOD)
    for (red_way, count), (green_way, _) in zip(ROUTE, GREEN_ROUTE):
        b.key(red_keys[red_way], modifiers=modifiers)
        b.key(green_keys[green_way], modifiers=modifiers)
        ticks(b, count, PERIOD)
    red, green = trails(page.canvas())
    for name, trail, first, route in (("red", red, "down", ROUTE), ("green", green, "up", GREEN_ROUTE)):
        if trail.stray or trail.branched:
            raise Failure("%s is not one line: %s" % (name, trail.describe()))
        expect("%s's route %s" % (name, what), trail.runs(), [(first, STRAIGHT)] + route)
    log("routes steered %s" % what)


def pace(b, page):
    """Each interval gives ticks at its own period; 1 ms ticks at the shortest period."""
    b.key("space")
    b.key("KP_Subtract", repeats=PRESSES_TO_SLOWEST - 1)  # an auto-repeating key counts
    b.key("KP_Subtract")  # past 1000 it stays
    b.key("space")
    b.advance(1024 // 2)
    ticks(b, 3, 1024)
    expect("ticks in 3.5 periods of 1024 ms", run_length(page), 3)

    b.keys("KP_Add", "KP_Add", "KP_Add", "KP_Add", "space")  # 64 ms
    b.advance(64 // 2)
    ticks(b, 10, 64)
    expect("ticks in 10.5 periods of 64 ms", run_length(page), 10)
    # A new interval starts a full period from the key: 40 ms into a period of 64, keypad
    # plus makes it 32, and the next tick comes 32 ms after the key, not 24.
    b.keys("KP_Subtract", "KP_Add", "space")
    b.advance(40)
    b.key("KP_Add")
    b.advance(28)
    expect("ticks 28 ms after re-arming at 32 ms", run_length(page), 0)
    b.advance(8)
    expect("ticks 36 ms after re-arming at 32 ms", run_length(page), 1)

    b.keys("KP_Add", "KP_Add", "KP_Add", "KP_Add", "KP_Add", "KP_Add")  # 1 ms
    b.keys("plus", "minus", "minus", "space")  # the main keyboard's change nothing
    b.advance(PERIOD // 2)
    ticks(b, 10, PERIOD)
    expect("ticks in 10.5 periods of 16 ms at 1 ms", run_length(page), 10)
    log("pace: 1024, 64, 32 and 1 ms (as 16) give their own tick counts")


def head_on(b, page):
    restart(b)
    page.take_puts()
    # Left alone, the riders meet head-on in column 145 on the 116th tick.
    ticks(b, 115, PERIOD)
    if has_result(page.canvas()):
        raise Failure("the game ended before the 116th tick")
    ticks(b, 1, PERIOD)
    field = page.canvas()
    if not has_result(field):
        raise Failure("no result text after 116 ticks: %s" % describe_painted(field))
    red, green = trails(field)
    expect("red's run to the meeting", (red.runs(), red.head), ([("down", 115)], (145, 144)))
    if not any(inside(p, PROMPT_BOX) for p in field.painted()):
        raise Failure("no prompt text after the end")
    puts = page.take_puts()
    if any(w * h >= SIZE * SIZE for _, _, w, h in puts):
        raise Failure("the end put the whole field on the canvas: %s" % puts)
    b.advance(2000)
    if page.canvas() != field or page.take_puts():
        raise Failure("the field changed after the end of the game")
    log("head-on: the result texts after the 116th tick, then nothing moves")


def virtual_time_games(b, page):
    page.open()
    b.pause_time()
    start_pixels(b, page)
    steer(b, page, RED_KEYS, GREEN_KEYS["us"], what="(US layout)")
    steer(b, page, RED_KEYS, GREEN_KEYS["ru"], what="(Russian layout)")
    steer(b, page, RED_KEYS, {"up": "W", "left": "a", "down": "s", "right": "d"},
          what="(Caps Lock)")
    steer(b, page, RED_KEYS, GREEN_KEYS["us"], modifiers=ALT, what="with Alt held")
    pace(b, page)
    head_on(b, page)


# --- other screen scales -------------------------------------------------------------------

# (the screen's scale, the whole factor the field must come out at)
SCALES = [(2, 2), (1.5, 2), (1.25, 1), (3, 3)]


def scales(path, reference):
    """The page on screens of other scales, each in a browser started at that scale as on a
    real screen, against the title screen at scale 1."""
    for ratio, factor in SCALES:
        with Browser(flags=["--force-device-scale-factor=%s" % ratio]) as b:
            GamePage(b, path).open()
            expect("devicePixelRatio", b.js("return devicePixelRatio"), ratio)
            css = lambda device: device / ratio  # noqa: E731
            width, height, raster = b.screenshot(0, 0, css(CLIENT_WIDTH * factor),
                                                 css(CLIENT_HEIGHT * factor))
            expect("the box at scale %s, in device pixels" % ratio, (width, height),
                   (CLIENT_WIDTH * factor, CLIENT_HEIGHT * factor))
            # Every pixel of the window's box is a factor-by-factor block of one colour.
            samples = bytearray()
            for y in range(CLIENT_HEIGHT):
                for x in range(CLIENT_WIDTH):
                    first = ((y * factor) * width + x * factor) * 3
                    colour = raster[first:first + 3]
                    samples += colour
                    for dy in range(factor):
                        row = ((y * factor + dy) * width + x * factor) * 3
                        if raster[row:row + 3 * factor] != colour * factor:
                            raise Failure("at scale %s the pixel (%d, %d) is not a %dx%d block"
                                          % (ratio, x, y, factor, factor))
            if Field(CLIENT_WIDTH, CLIENT_HEIGHT, bytes(samples)) != reference:
                raise Failure("at scale %s the title screen differs from scale 1" % ratio)
        log("scale %s: each pixel a hard-edged %dx%d block, the same picture"
            % (ratio, factor, factor))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    path, icon = argv[1], argv[2] if len(argv) == 3 else None
    with Browser(performance_log=True) as b:
        page = GamePage(b, path)
        page.open()
        title = page.capture()
        opened(b, page, icon)
        no_requests(b, path)
        focus(b)
        keys_and_scrolling(b)
        virtual_time_games(b, page)
    scales(path, title)
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
