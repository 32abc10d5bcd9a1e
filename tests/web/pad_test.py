#!/usr/bin/env python3
"""The page's gamepads in a headless browser (Chromium or Firefox): pads put in before the page
runs, by a script that stands in for navigator.getGamepads and fires the gamepad events, read by
the page as it reads a browser's; and in Firefox also its own test gamepads, real Gamepad
objects from the browser.

Usage: /usr/bin/python3 -m tests.web.pad_test chromium|firefox build/web/zorveni.html

Every case of the pad table (tests/contract/pad_cases.json), each on a fresh page, the page's
timers held by the test's clock (clock.js) and judged by the field and the timer's periods; a
press held for one reading only; pads plugged and unplugged in a running game; a hidden page;
each player's mark; which pad is whose when two are alike or come back in another slot; a pad
of another mapping; the error box of a refused timer; and no animation frame asked for while no
pad is connected. Exits 0 on success, 1 on a failed check.
"""

import json
import pathlib
import sys

from tests.e2e.field import GREEN, RED
from tests.e2e.game_checks import is_new_game, trails
from tests.e2e.xsession import exit_with
from tests.helpers.pixels import pixel
from tests.web.browser import Failure, engine_argument, launch, log
from tests.web.game_page import GamePage
from tests.web.page_test import expect, two_frames

HERE = pathlib.Path(__file__).resolve().parent
CASES = json.loads((HERE.parent / "contract" / "pad_cases.json").read_text(encoding="utf-8"))
# Runs before the page's own scripts, after the clock: the periods the page's timer is asked
# for, and refused (0) while window.refuseTimers is set; the page's visibility, settable.
TIMERS_AND_VISIBILITY = """
window.timerPeriods = [];
window.refuseTimers = false;
const clockSetInterval = window.setInterval;
window.setInterval = function (call, period) {
    if (window.refuseTimers) { return 0; }
    timerPeriods.push(period);
    return clockSetInterval.apply(window, arguments);
};
window.pageHidden = false;
Object.defineProperty(document, 'visibilityState',
                      {get: function () { return pageHidden ? 'hidden' : 'visible'; }});
"""

# Runs before the page's own scripts: pads in a browser's four slots, each in the lowest free
# one as browsers put them, read through navigator.getGamepads (a fresh copy each reading, as
# Chromium gives) and announced by gamepadconnected and gamepaddisconnected events, plain
# Events with a gamepad (a GamepadEvent takes no pad but the browser's). Counts the readings
# and the animation frames asked for.
PADS = """
(function () {
    "use strict";
    const BUTTONS = {up: 12, down: 13, left: 14, right: 15, start: 9, back: 8, slower: 4,
                     faster: 5};
    const slots = [null, null, null, null];
    function copy(pad, index, connected) {
        const buttons = [];
        for (let i = 0; i < 17; ++i) {
            const pressed = pad.held.includes(i);
            buttons.push({pressed: pressed, touched: pressed, value: pressed ? 1 : 0});
        }
        return {id: pad.id, index: index, connected: connected, mapping: pad.mapping,
                timestamp: performance.now(), buttons: buttons, axes: [pad.x, pad.y, 0, 0]};
    }
    function announce(type, pad, index) {
        const event = new Event(type);
        event.gamepad = copy(pad, index, type === "gamepadconnected");
        dispatchEvent(event);
    }
    function slotOf(name) {
        const index = slots.findIndex(pad => pad !== null && pad.name === name);
        if (index < 0) { throw new Error("no pad " + name); }
        return index;
    }
    window.zorveniPads = {
        readings: 0,
        frames: 0,
        pressing: false,
        plug: function (name, id, mapping) {
            const index = slots.indexOf(null);
            slots[index] = {name: name, id: id, mapping: mapping, held: [], x: 0, y: 0};
            announce("gamepadconnected", slots[index], index);
            return index;
        },
        unplug: function (name) {
            const index = slotOf(name);
            const pad = slots[index];
            slots[index] = null;
            announce("gamepaddisconnected", pad, index);
        },
        // What the pad holds from now on; with once, only until the next animation frame
        // has run: a press of one frame.
        hold: function (name, buttons, x, y, once) {
            const pad = slots[slotOf(name)];
            const before = {held: pad.held, x: pad.x, y: pad.y};
            Object.assign(pad, {held: buttons.map(b => BUTTONS[b]), x: x, y: y});
            if (once) {
                zorveniPads.pressing = true;
                browserRequestAnimationFrame(function () {
                    Object.assign(pad, before);
                    zorveniPads.pressing = false;
                });
            }
        }
    };
    Navigator.prototype.getGamepads = function () {
        zorveniPads.readings++;
        return slots.map((pad, index) => pad && copy(pad, index, true));
    };
    const browserRequestAnimationFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = function () {
        zorveniPads.frames++;
        return browserRequestAnimationFrame.apply(window, arguments);
    };
})();
"""

SLOWER_PRESSES = 5  # keypad minus presses that bring any interval of the cases above a frame


def pad_id(pad):
    """A browser's id for pad number pad: its make and model, each pad of the table its own."""
    return "Zorveni test pad %d (STANDARD GAMEPAD Vendor: 0000 Product: %04x)" % (pad, pad)


class Pads:
    """The injected pads of a page, by name; each change returns once the page has read it."""

    def __init__(self, b):
        self.b = b

    def plug(self, name, id=None, mapping="standard"):
        """Connects a pad (an event the page handles at once); gives its slot."""
        return self.b.js("return zorveniPads.plug(arguments[0], arguments[1], arguments[2])",
                         name, id or pad_id(0), mapping)

    def unplug(self, name):
        self.b.js("zorveniPads.unplug(arguments[0])", name)

    def hold(self, name, buttons=(), x=0, y=0, once=False):
        """The pad holds these from now on (with once, for one animation frame); returns
        after the page has read it (and with once, after the frame)."""
        before = self.b.js("zorveniPads.hold(arguments[0], arguments[1], arguments[2], "
                           "arguments[3], arguments[4]); return zorveniPads.readings",
                           name, list(buttons), x, y, once)
        self.b.wait_until("the page to read pad %s" % name, "zorveniPads.readings > %d && "
                          "!zorveniPads.pressing" % before, timeout=10)

    def tap(self, name, buttons=(), x=0, y=0):
        """A press that lasts one animation frame."""
        self.hold(name, buttons, x, y, once=True)

    def readings(self):
        return self.b.js("return zorveniPads.readings")


def fresh_page(b, page):
    """The page opened anew, its timers on the test's clock, which stands still."""
    page.open()
    b.pause_time()
    return Pads(b)


def period(b):
    """The period the page's timer was last asked for."""
    return b.js("return timerPeriods[timerPeriods.length - 1]")


def headings_after(b, page, ticks):
    """Each rider's heading after a few more ticks of a running game, judged by the ticks'
    pixels: (red's, green's)."""
    before = [len(t.path) for t in trails(page.canvas())]
    b.advance(ticks * period(b))
    red, green = trails(page.canvas())
    for name, trail, length in (("red", red, before[0]), ("green", green, before[1])):
        if len(trail.path) != length + ticks or trail.stray or trail.branched:
            raise Failure("%s did not run %d ticks on: %s" % (name, ticks, trail.describe()))
    return red.runs()[-1][0], green.runs()[-1][0]


def period_after_slower_presses(b):
    """The timer's period after keypad minus, the keyboard's, a few times: the pace the steps
    left, made slow enough for the browser's timer to tell (it runs no faster than a frame)."""
    b.keys(*["KP_Subtract"] * SLOWER_PRESSES)
    return period(b)


# --- the table of pad cases --------------------------------------------------------------------

def table(b, page):
    """Every case of the table, each on a fresh page: the steps through the injected pads, then
    whether a game runs, each rider's heading after three ticks, and the pace against a game
    the keyboard started."""
    fresh_page(b, page)
    b.key("space")
    base = period_after_slower_presses(b)
    for case in CASES["cases"]:
        name = case["name"]
        pads = fresh_page(b, page)
        title = page.canvas()
        for step in case["steps"]:
            kind, pad = step[0], "pad%d" % step[1]
            if kind == "plug":
                pads.plug(pad, pad_id(step[1]))
            elif kind == "unplug":
                pads.unplug(pad)
            else:
                pads.hold(pad, step[2].split(), step[3], step[4])
        if not case["runs"]:
            if (case["red"], case["green"]) != ("none", "none"):
                raise Failure("%s: this test knows no ended game" % name)
            b.advance(1000)
            if page.canvas() != title:
                raise Failure("%s: the title screen changed" % name)
            expect("%s: timers asked for" % name, b.js("return timerPeriods"), [])
            continue
        expect("%s: headings" % name, headings_after(b, page, 3), (case["red"], case["green"]))
        expect("%s: the period after %d slower presses" % (name, SLOWER_PRESSES),
               period_after_slower_presses(b), base * 2 ** -case["faster"])
    log("the pad table: %d cases, each as its steps say" % len(CASES["cases"]))


# --- what each platform adds -------------------------------------------------------------------

def one_reading_presses(b, page):
    """Presses that last one animation frame each reach the rules, in order, between two
    ticks: Start, left, then the stick up, which turns red up only after the left. (The
    page reads pads each frame, where a browser's pad is read no more often.)"""
    pads = fresh_page(b, page)
    pads.plug("red", pad_id(0))
    pads.tap("red", ["start"])
    if not is_new_game(page.canvas()):
        raise Failure("a one-frame Start started no game")
    pads.tap("red", ["left"])
    pads.tap("red", [], 0, -0.9)
    expect("headings after one-frame presses", headings_after(b, page, 3), ("up", "up"))
    log("one-frame presses: Start, left and the stick up reach the rules in order")


def plugged_mid_game(b, page):
    """Pads come and go in a game the keyboard started: it runs on tick for tick, each pad
    steering its player from its first press, the unplugged pad's rider running on."""
    pads = fresh_page(b, page)
    b.key("space")
    expect("headings before any pad", headings_after(b, page, 5), ("down", "up"))
    pads.plug("red", pad_id(0))
    expect("headings with a pad plugged", headings_after(b, page, 5), ("down", "up"))
    pads.hold("red", ["left"])
    pads.plug("green", pad_id(1))
    pads.hold("green", ["right"])
    pads.unplug("red")
    expect("headings after red's pad went", headings_after(b, page, 5), ("left", "right"))
    red, green = trails(page.canvas())
    expect("red's run", red.runs(), [("down", 10), ("left", 5)])
    expect("green's run", green.runs(), [("up", 10), ("right", 5)])
    log("pads plugged and unplugged mid-game: the game runs on tick for tick")


def hidden_page(b, page):
    """A hidden page reads no pad; what a pad held meanwhile does not press once it is shown,
    and its next press does."""
    pads = fresh_page(b, page)
    pads.plug("red", pad_id(0))
    pads.tap("red", ["start"])
    b.js("pageHidden = true; document.dispatchEvent(new Event('visibilitychange'))")
    readings = pads.readings()
    b.js("zorveniPads.hold('red', ['left'], 0, 0, false)")
    two_frames(b)
    expect("readings while hidden", pads.readings(), readings)
    b.js("pageHidden = false; document.dispatchEvent(new Event('visibilitychange'))")
    b.wait_until("a reading once shown", "zorveniPads.readings > %d" % (readings + 1))
    expect("headings after left held while hidden", headings_after(b, page, 3), ("down", "up"))
    pads.hold("red")
    pads.hold("red", ["left"])
    expect("headings after left pressed once shown", headings_after(b, page, 3), ("left", "up"))
    log("a hidden page reads no pad, and what was held meanwhile presses nothing")


def mark_colour(b, name):
    """The colour at the middle of a player's mark, or None if it is hidden; checks that it
    lies in the window's box, beside the field."""
    shown = b.js("return !document.getElementById(arguments[0]).hidden", name)
    if not shown:
        return None
    mark, box, field = (b.js("const r = document.getElementById(arguments[0])"
                             ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]", i)
                        for i in (name, "Form1", "Image1"))
    inside = (box[0] <= mark[0] and mark[0] + mark[2] <= box[0] + box[2]
              and box[1] <= mark[1] and mark[1] + mark[3] <= box[1] + box[3])
    beside = (mark[1] >= field[1] + field[3] or mark[0] >= field[0] + field[2])
    if not (inside and beside and mark[2] >= 4 and mark[3] >= 4):
        raise Failure("%s at %s is not a mark in the box %s beside the field %s"
                      % (name, mark, box, field))
    x, y = int(mark[0] + mark[2] / 2), int(mark[1] + mark[3] / 2)
    width, _, raster = b.screenshot(x, y, 1, 1)
    return pixel(raster, width, 0, 0)


def marks(b, page):
    """Each player's mark, in its colour, while its pad is connected, and no pixel of the field
    changed by them."""
    pads = fresh_page(b, page)
    field = page.capture()

    def expect_marks(what, wanted):
        two_frames(b)
        expect("the marks %s" % what, [mark_colour(b, n) for n in ("RedMark", "GreenMark")],
               wanted)
        if page.capture() != field:
            raise Failure("the field changed %s" % what)
    expect_marks("with no pad", [None, None])
    pads.plug("red", pad_id(0))
    expect_marks("with red's pad", [RED, None])
    pads.plug("green", pad_id(1))
    expect_marks("with both pads", [RED, GREEN])
    pads.unplug("red")
    expect_marks("with green's pad alone", [None, GREEN])
    pads.unplug("green")
    expect_marks("once both pads went", [None, None])
    log("each player's mark in its colour while its pad is connected; the field unchanged")


def whose(b, page):
    """Two pads alike (one id) are two players; a pad back in another slot gets its player
    back: the page knows a pad by its id, and by its slot only among pads alike. A third pad
    takes no player that another's going leaves free."""
    pads = fresh_page(b, page)
    pads.plug("first", pad_id(7))
    pads.plug("second", pad_id(7))
    pads.hold("first", ["start"])
    pads.hold("second", ["left"])
    expect("headings with two pads alike", headings_after(b, page, 3), ("down", "left"))

    pads = fresh_page(b, page)
    title = page.canvas()
    for pad, name in enumerate(("red", "green", "third")):
        pads.plug(name, pad_id(pad))
    pads.unplug("green")
    pads.unplug("red")
    pads.hold("third", ["start"])
    if page.canvas() != title:
        raise Failure("the third pad started a game once the others went")
    # Green's pad back first, in the slot red's had.
    expect("green's pad's slot", pads.plug("green", pad_id(1)), 0)
    pads.hold("green", ["start"])
    pads.hold("green", ["right"])
    expect("marks with green's pad back", b.js(
        "return [RedMark.hidden, GreenMark.hidden]"), [True, False])
    expect("headings with green's pad back", headings_after(b, page, 3), ("down", "right"))
    log("two pads alike play both players; a pad back in another slot gets its player back; "
        "a third pad waits")


def other_mapping(b, page):
    """A pad of no standard mapping is not read: it takes no player, and presses nothing."""
    pads = fresh_page(b, page)
    title = page.canvas()
    pads.plug("odd", "Zorveni odd pad (Vendor: 0000 Product: 00ff)", "")
    b.js("zorveniPads.hold('odd', ['start'], 0, 0, false)")
    two_frames(b)
    if page.canvas() != title or b.js("return !RedMark.hidden"):
        raise Failure("a pad of no standard mapping was read")
    pads.plug("red", pad_id(0))
    pads.hold("red", ["back"])
    expect("marks with a standard pad too", b.js("return [RedMark.hidden, GreenMark.hidden]"),
           [False, True])
    if not is_new_game(page.canvas()):
        raise Failure("the standard pad's back button started no game")
    log("a pad of another mapping is left alone; the back button is Start")


def error_box(b, page):
    """A refused timer on a pad's Start shows the page's error box, as Space does; the pad's
    next Start closes it, as Space does, and starts nothing; the one after starts a game."""
    pads = fresh_page(b, page)
    pads.plug("red", pad_id(0))
    b.js("window.refuseTimers = true")
    pads.hold("red", ["start"])
    expect("the error box after Start", b.js(
        "return [ErrorBox.hidden, ErrorText.textContent, document.activeElement.id]"),
        [False, "Недостаточно доступных таймеров", "ErrorOk"])
    b.js("window.refuseTimers = false")
    pads.hold("red")
    pads.hold("red", ["start"])
    expect("the error box after the next Start", b.js(
        "return [ErrorBox.hidden, document.activeElement.id]"), [True, "Image1"])
    if is_new_game(page.canvas()):
        raise Failure("the Start that closed the error box started a game")
    pads.hold("red")
    pads.hold("red", ["start"])
    expect("headings after Start with timers given", headings_after(b, page, 3), ("down", "up"))
    log("a refused timer on Start: the error box, which the next Start closes")


def idle(b, page):
    """With no pad connected the page asks for no animation frame: only the test's own two."""
    pads = fresh_page(b, page)

    def frames_in_two():
        before = b.js("return zorveniPads.frames")
        two_frames(b)
        return b.js("return zorveniPads.frames") - before
    expect("frames asked for in two with no pad", frames_in_two(), 2)
    pads.plug("red", pad_id(0))
    if frames_in_two() <= 2:
        raise Failure("no pad read in two frames with a pad connected")
    pads.unplug("red")
    two_frames(b)  # the frame asked for before the pad went
    expect("frames asked for in two once the pad went", frames_in_two(), 2)
    log("no animation frame asked for while no pad is connected")


# --- Firefox's own test gamepads ------------------------------------------------------------

def service_pads(b, page):
    """A real Gamepad from the browser's test service, which shows a pad once a button is
    pressed: that Start starts the game, its d-pad steers red, red's mark shows while it is
    connected."""
    if not b.can("pad service"):
        b.skip("real Gamepad objects from the browser's test service", "pad service")
        return
    page.open()
    b.pause_time()
    b.js("window.service = navigator.requestGamepadServiceTest(); "
         "service.addGamepad(arguments[0], service.standardMapping, service.noHand, 17, 4, 0, "
         "0, 0).then(index => { window.servicePad = index; })", pad_id(0))
    b.wait_until("the service's pad", "window.servicePad !== undefined", timeout=10)

    def button(number, pressed):
        """The button goes down or up; returns once the page has read the pad since."""
        b.js("service.newButtonEvent(servicePad, arguments[0], arguments[1], arguments[1])",
             number, pressed)
        b.wait_until("button %d %s" % (number, "down" if pressed else "up"),
                     "(function () { const pad = navigator.getGamepads()[0]; return pad "
                     "&& pad.buttons[%d].pressed === %s; })()" % (number, str(pressed).lower()))
        two_frames(b)
    # The first press shows the pad to the page, which reads it then.
    b.js("service.newButtonEvent(servicePad, 9, true, true)")
    b.wait_until("red's mark", "!RedMark.hidden", timeout=10)
    two_frames(b)
    if not is_new_game(page.canvas()):
        raise Failure("the service pad's Start started no game")
    button(9, False)
    button(14, True)
    expect("headings after the service pad's left", headings_after(b, page, 3), ("left", "up"))
    b.js("service.removeGamepad(servicePad)")
    b.wait_until("red's mark to go", "RedMark.hidden", timeout=10)
    log("the browser's own test pad: Start, the d-pad and red's mark")


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    path = argv[1]
    # The page reads pads in animation frames, which Chromium's virtual time would hold.
    with launch(engine, pad_service=True, test_clock=True) as b:
        page = GamePage(b, path)
        b.preload(TIMERS_AND_VISIBILITY)
        service_pads(b, page)
        b.preload(PADS)
        table(b, page)
        one_reading_presses(b, page)
        plugged_mid_game(b, page)
        hidden_page(b, page)
        marks(b, page)
        whose(b, page)
        other_mapping(b, page)
        error_box(b, page)
        idle(b, page)
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
