#!/usr/bin/env python3
"""The game's page in a browser (Chromium, Firefox or WebKit), opened from disk and played
with key events that carry physical key codes.

Usage: /usr/bin/python3 -m tests.web.page_test chromium|firefox|webkit build/web/zorveni.html [path/to/zorveni.ico]

The page first as it opens (title, layout, focus, what it says to screen readers, icon, no
requests, its Content-Security-Policy), the keys it keeps from the browser and those it leaves,
its layout as the window is resized and its scale changes; then games on the page's virtual
time, so that every tick is counted: the two start pixels, both players' routes under a US
layout (a Russian one in layout_test.py), with Caps Lock, with Alt held and on the keypad's
arrows, the pace each speed key gives, a head-on end and what it says, and only changed
rectangles put on the canvas; the same end on a hidden page whose timer is called once a second;
the screen kept awake while a game runs; a refused timer's error box. Last, the page at other
screen scales; in a browser that compiles no wasm of its size on the page's thread, played, then
aborted; and the page without its module or without JavaScript. Exits 0 on success, 1 on a
failed check.
"""

import base64
import hashlib
import re
import sys

from tests.e2e.facts import fact
from tests.e2e.field import GREEN, GREEN_START, OFFSET, PROMPT_BOX, RED, RED_START, SIZE, inside
from tests.e2e.game_checks import (PRESSES_TO_SLOWEST, check_title, describe_painted, has_result,
                                   is_new_game, trails)
from tests.e2e.play_test import GREEN_KEYS, RED_KEYS
from tests.e2e.xsession import exit_with
from tests.helpers.pixels import pixel
from tests.web.browser import ALT, CTRL, SHIFT, Failure, engine_argument, file_url, launch, log
from tests.web.game_page import CLIENT_HEIGHT, CLIENT_WIDTH, RECORD_PUTS, GamePage

PERIOD = fact("ShortestTimerPeriod")  # the page's timer runs no faster, like the window's

# Both riders' route: (heading, ticks). The two never come near each other.
ROUTE = [("left", 12), ("down", 8), ("right", 30), ("up", 5)]
GREEN_ROUTE = [("right", 12), ("up", 8), ("left", 30), ("down", 5)]
STRAIGHT = 10  # ticks before the first turn


def expect(what, got, wanted):
    if got != wanted:
        raise Failure("%s: got %r, expected %r" % (what, got, wanted))


# Runs before the page's own scripts. The browser's timers as a hidden tab has them, called at
# most once every window.timerPace ms, or refused (0) while window.refuseTimers is set; the
# Screen Wake Lock, recorded; the page's visibility, settable; and every breach of the page's
# policy, kept.
FAKES = """
window.timerPace = 0;
window.refuseTimers = false;
const browserSetInterval = window.setInterval;
window.setInterval = function (call, period) {
    if (window.refuseTimers) { return 0; }
    let last = performance.now();
    return browserSetInterval(function () {
        if (window.timerPace) {
            if (performance.now() - last < window.timerPace) { return; }
            last = performance.now();
        }
        call();
    }, period);
};
window.wakeLog = [];
Object.defineProperty(navigator, 'wakeLock', {value: {request: function (kind) {
    wakeLog.push('request ' + kind);
    const lock = new EventTarget();
    lock.release = function () { wakeLog.push('release'); return Promise.resolve(); };
    return Promise.resolve(lock);
}}});
window.pageHidden = false;
Object.defineProperty(document, 'visibilityState',
                      {get: function () { return pageHidden ? 'hidden' : 'visible'; }});
window.violations = [];
document.addEventListener('securitypolicyviolation',
                          e => violations.push(e.effectiveDirective + ' ' + e.blockedURI));
"""


# Runs before the page's own scripts: counts the calls of the page's listeners for the window's
# size and for its scale (a media query on the resolution), and the scale's listeners pending.
WATCH_LAYOUTS = """
(function () {
    window.layoutCalls = 0;
    window.scaleListeners = 0;
    function counted(listener, once) {
        return function (event) {
            layoutCalls++;
            if (once) { scaleListeners--; }
            return listener.call(this, event);
        };
    }
    const addToWindow = window.addEventListener;
    window.addEventListener = function (type, listener, options) {
        return addToWindow.call(this, type, type === 'resize' ? counted(listener) : listener,
                                options);
    };
    const browserMatchMedia = window.matchMedia;
    window.matchMedia = function (query) {
        const list = browserMatchMedia.call(window, query);
        if (!/resolution/.test(query)) { return list; }
        const wrappers = new Map();
        list.addEventListener = function (type, listener, options) {
            const wrapper = counted(listener, options && options.once);
            wrappers.set(listener, wrapper);
            scaleListeners++;
            EventTarget.prototype.addEventListener.call(list, type, wrapper, options);
        };
        list.removeEventListener = function (type, listener, options) {
            if (wrappers.has(listener)) {
                scaleListeners--;
                EventTarget.prototype.removeEventListener.call(list, type, wrappers.get(listener),
                                                               options);
                wrappers.delete(listener);
            }
        };
        return list;
    };
})();
"""


def two_frames(b):
    """Waits for the page's next two animation frames: what a change would show, it has shown."""
    b.js("window.framesWaited = 0; "
         "requestAnimationFrame(() => requestAnimationFrame(() => { framesWaited = 2; }))")
    b.wait_until("two animation frames", "window.framesWaited === 2", timeout=10)


def expect_box(b, page):
    """The window's box centred in the page's window at a factor of 1, the field in it."""
    width, height = b.js("return [document.documentElement.clientWidth, "
                         "document.documentElement.clientHeight]")
    left, top = (width - CLIENT_WIDTH) // 2, (height - CLIENT_HEIGHT) // 2
    expect("window box", page.box(), [left, top, CLIENT_WIDTH, CLIENT_HEIGHT])
    r = b.js("return document.getElementById('Image1').getBoundingClientRect()")
    expect("field", [r["x"], r["y"], r["width"], r["height"]],
           [left + OFFSET, top + OFFSET, SIZE, SIZE])
    return left, top


# --- the page as it opens ------------------------------------------------------------------

def opened(b, page, icon_path):
    expect("page title", b.js("return document.title"), fact("Caption"))
    expect("page title", b.js("return document.title"), "Зорвени")
    left, top = expect_box(b, page)
    expect("focused element", b.js("return document.activeElement.id"), "Image1")

    field = page.capture()
    check_title(field)
    # The box around the field is the system's button face, as the window's is.
    face = b.js("""const probe = document.createElement('div');
        probe.style.background = 'ButtonFace'; document.body.append(probe);
        const colour = getComputedStyle(probe).backgroundColor; probe.remove(); return colour""")
    width, height, raster = page.capture_box()
    corners = {pixel(raster, width, x, y)
               for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1),
                            (OFFSET - 1, OFFSET - 1), (OFFSET + SIZE, OFFSET + SIZE))}
    expect("the box's colour", ["rgb(%d, %d, %d)" % c for c in corners], [face])

    readers(b)

    href = b.js("return document.querySelector('head > link[rel=icon]').href")
    prefix = "data:image/x-icon;base64,"
    if not href.startswith(prefix):
        raise Failure("the page's icon is not an .ico data: URL: %.60s" % href)
    if icon_path:
        with open(icon_path, "rb") as f:
            expect("the page's icon, byte for byte", base64.b64decode(href[len(prefix):]), f.read())
    log("opens as the window, centred: title, box, field at (8, 8), focus, icon, title screen "
        "and what it says")


def said(b):
    """The texts the page says to screen readers, line by line."""
    return b.js("return [...document.querySelectorAll('#FieldTexts > p')].map(p => p.textContent)")


def readers(b):
    """For screen readers the field is an image with a name, and a polite live region holds the
    texts on it in the program's own words, showing no pixel, nor does the page's heading; the
    page has a description in Russian and English, as its other lines."""
    expect("the field and its texts for screen readers", b.js(
        """return [Image1.getAttribute('role'), Image1.getAttribute('aria-label') !== '',
                   FieldTexts.getAttribute('aria-live')]"""), ["img", True, "polite"])
    expect("what the title screen says", said(b), [fact("TitleText"), fact("StartPromptText")])
    # The game's name as the page's one heading, the game in its main landmark, and every
    # control a native button.
    expect("the heading, the landmark and the controls", b.js(
        """return [[...document.querySelectorAll('h1')].map(h => h.textContent),
                   !!document.querySelector('main #Form1'),
                   [...new Set([...document.querySelectorAll('[data-code]')].map(
                       e => e.tagName + ' ' + !!e.closest('main')))]]"""),
        [[fact("Caption")], True, ["BUTTON true"]])
    width, height, raster = b.screenshot(0, 0, 40, 40)
    expect("the page's corner where the live region is", set(raster), {255})
    russian, english = b.js(
        "return document.querySelector('meta[name=description]').content").split(" · ")
    expect("the description in Russian, then in English",
           [bool(re.search("[а-яё]", russian)), bool(re.search("[а-яё]", english)),
            bool(re.search("[a-z]", english))], [True, False, True])


def policy(b, page_path):
    """The page's Content-Security-Policy lets in its own two scripts and its style by their
    hashes, and its module's wasm, and nothing else: no other script, eval, or request."""
    with open(page_path, encoding="utf-8") as f:
        markup = f.read()
    found = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', markup)
    if not found:
        raise Failure("no Content-Security-Policy in the page's markup")

    def digest(text):
        return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()
    # The module's script is kept as text, run by the page's script.
    scripts = re.findall(r'<script(?: type="text/plain" id="ModuleScript")?>(.*?)</script>',
                         markup, re.S)
    styles = re.findall(r"<style>(.*?)</style>", markup, re.S)
    expect("inline scripts and styles", (len(scripts), len(styles)), (2, 1))
    expect("the policy", found.group(1),
           "default-src 'none'; script-src %s %s 'wasm-unsafe-eval'; style-src %s; "
           "img-src data:; base-uri 'none'; form-action 'none'"
           % (digest(scripts[0]), digest(scripts[1]), digest(styles[0])))
    expect("breaches of the policy while the page opened", b.js("return violations"), [])
    # What the policy keeps out: a script the page did not bring, eval, an inline handler,
    # any request.
    b.js("""const script = document.createElement('script');
        script.textContent = 'window.injected = 1'; document.head.append(script);
        setTimeout('window.evaluated = 1', 0);
        document.body.setAttribute('onclick', 'window.handled = 1'); document.body.click();
        document.body.removeAttribute('onclick');
        fetch('data:,x').catch(() => {});
        new Image().src = 'http://127.0.0.1:9/x.png';""")
    b.wait_until("the policy's reports", "violations.length >= 5", timeout=10)
    expect("what ran of what the page did not bring",
           b.js("return [window.injected, window.evaluated, window.handled]"), [None] * 3)
    expect("what the policy refused", sorted(b.js("return violations")),
           ["connect-src data", "img-src http://127.0.0.1:9/x.png", "script-src eval",
            "script-src-attr inline", "script-src-elem inline"])
    b.js("violations.length = 0")
    log("the policy lets in exactly the page's own scripts, style and wasm")


def no_requests(b, page_path):
    """Everything the page loaded came from its own file: no request went anywhere else."""
    if not b.can("requests"):
        b.skip("the requests the page made", "requests")
        return
    urls = b.requests()
    own = file_url(page_path)
    if b.can("file requests"):
        if own not in urls:
            raise Failure("no request for the page's file %s among %s" % (own, urls))
        # What the browser loaded before the page (its blank start page) is not the page's.
        urls = urls[urls.index(own):]
    else:
        b.skip("the request for the page's own file seen", "file requests")
        # What it does report of the page: its icon's data: URL.
        if not urls:
            raise Failure("no request seen at all: is the record on?")
    since = urls
    other = [u for u in since if u != own and not u.startswith("data:")]
    if other:
        raise Failure("requests besides the page's own file: %s" % other)
    log("no request but the page's own file (%d in all: %s)"
        % (len(since), ", ".join(u[:30] for u in since)))


def focus(b, page):
    # A click anywhere in the window's box, or beside it, gives the field the keyboard again.
    left, top, _, _ = page.box()
    for x, y in ((left + 300, top + 310), (left + 150, top + 150), (5, 5)):
        b.js("document.activeElement.blur()")
        expect("focus after blur", b.js("return document.activeElement.id"), "")
        b.click(x, y)
        expect("focus after a click at (%d, %d)" % (x, y),
               b.js("return document.activeElement.id"), "Image1")
    log("a click gives the field the focus")


def keys_and_scrolling(b):
    """The game's own keys never scroll or leave the page, nor do the keys that would take
    the focus (Tab) or open a quick find (/ and '); every other key is the browser's, and
    still nothing scrolls."""
    # The modifiers' own presses (a keyboard sends them; so does WebDriver) are not counted.
    b.js("""window.keptKeys = [];
        addEventListener('keydown', e => /^(Alt|Control|Shift)/.test(e.code) ||
                                         keptKeys.push([e.code, e.defaultPrevented]));""")
    # A window smaller than the box both ways, so that the page can scroll (and as wide as
    # MiniBrowser's window can be narrow).
    b.set_window(300, 150)
    own = ["Down", "Right", "space", "Up", "Left", "w", "a", "s", "d", "KP_Add", "KP_Subtract"]
    for name in own:
        b.key(name, repeats=2)
    b.key("Left", modifiers=ALT)  # going back in the history
    b.key("Down", modifiers=ALT)
    expect("scroll position after the game's keys", b.js("return [scrollX, scrollY]"), [0, 0])
    kept = b.js("return keptKeys.splice(0)")
    if not all(prevented for _, prevented in kept) or len(kept) != 3 * len(own) + 2:
        raise Failure("the page let some of the game's keys through: %s" % kept)

    focus_takers = [("Tab", 0), ("Tab", SHIFT), ("slash", 0), ("apostrophe", 0),
                    ("KP_Divide", 0)]
    for name, modifiers in focus_takers:
        b.key(name, modifiers=modifiers)
        expect("focus after %s" % name, b.js("return document.activeElement.id"), "Image1")
    kept = b.js("return keptKeys.splice(0)")
    if not all(prevented for _, prevented in kept) or len(kept) != len(focus_takers):
        raise Failure("the page let keys take the focus or open a find: %s" % kept)

    others = [("q", 0), ("Return", 0), ("plus", 0), ("minus", 0), ("a", CTRL), ("Next", 0),
              ("End", 0), ("Tab", CTRL), ("slash", ALT), ("F6", 0), ("KP_8", 0)]
    for name, modifiers in others:
        b.key(name, modifiers=modifiers)
    kept = b.js("return keptKeys.splice(0)")
    if any(prevented for _, prevented in kept) or len(kept) != len(others):
        raise Failure("the page kept keys that are the browser's: %s" % kept)
    # Page Down and End are the browser's, and still the page does not scroll.
    two_frames(b)
    expect("scroll position after Page Down and End",
           b.js("return [scrollX, scrollY, document.scrollingElement.scrollTop]"), [0, 0, 0])
    b.reset_window()
    log("the game's keys, Tab, / and ' kept from the browser; other keys left to it; "
        "nothing scrolled")


def rescaled(b, page):
    """Resized, and moved to screens of other scales, the open page is laid out again at the
    largest whole factor that fits, centred: once or twice a change (an engine may tell one
    change in two events: Chromium's emulation now and then does); one listener waits for the next change of scale.
    (Chromium tells an emulated scale alone nothing, so the scale changes with the size.)"""
    expect("the scale's listeners once open", b.js("return scaleListeners"), 1)
    changes = [(700, 500, 1), (760, 560, 1), (640, 480, 1), (900, 700, 1), (640, 700, 1),
               (800, 560, 2), (760, 600, 2), (700, 640, 1.5), (680, 620, 1.5), (660, 600, 1)]
    if not b.can("scale changes"):
        b.skip("the open page moved to screens of other scales", "scale changes")
        changes = [change for change in changes if change[2] == 1]
    for width, height, ratio in changes:
        calls = b.js("return layoutCalls")
        b.set_window(width, height, ratio)
        factor = max(1, int(min(width * ratio / CLIENT_WIDTH, height * ratio / CLIENT_HEIGHT)))
        where = "at %dx%d, scale %s" % (width, height, ratio)
        b.wait_until("the window %s" % where, "innerWidth === %d && innerHeight === %d && "
                     "devicePixelRatio === %r" % (width, height, ratio), timeout=10)
        b.wait_until("the layout %s" % where, "Math.round(document.getElementById('Form1')"
                     ".getBoundingClientRect().width * devicePixelRatio) === %d"
                     % (CLIENT_WIDTH * factor), timeout=10)
        two_frames(b)
        left, top, box_width, box_height = page.box()
        expect("the box %s in device pixels" % where,
               [round(v * ratio) for v in (left, top, box_width, box_height)],
               [int(width * ratio - CLIENT_WIDTH * factor) // 2,
                int(height * ratio - CLIENT_HEIGHT * factor) // 2,
                CLIENT_WIDTH * factor, CLIENT_HEIGHT * factor])
        laid_out, listeners = b.js("return [layoutCalls, scaleListeners]")
        if not 1 <= laid_out - calls <= 2 or listeners != 1:
            raise Failure("%s the page was laid out %d times, with %d listeners for the scale"
                          % (where, laid_out - calls, listeners))
    b.reset_window()
    log("resized and rescaled: laid out at the whole factor, once a change; one scale listener")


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
    expect("what a running game says", said(b), [])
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
    # Green's result first, red's written over it: the field shows red's.
    expect("what the head-on end says", said(b), [fact("RedWinsText"), fact("PlayAgainText")])
    b.advance(2000)
    if page.canvas() != field or page.take_puts():
        raise Failure("the field changed after the end of the game")
    log("head-on: the result texts after the 116th tick, then nothing moves")
    return field


def hidden_pace(b, page, visible_end):
    """A hidden page's timer, called once a second, owes the ticks of every whole period
    since the last one: the game keeps its pace and ends at the same tick as on a visible
    page, and each call puts the field on the canvas once."""
    b.js("window.timerPace = 1000")
    restart(b)
    page.take_puts()
    b.advance(1005)  # to 1013 ms after the start
    expect("ticks at the first call, 1008 ms after the start", run_length(page), 1008 // PERIOD)
    puts = page.take_puts()
    # One showing: at most the few rectangles a field keeps, not two a tick.
    if not 1 <= len(puts) <= 8:
        raise Failure("the call's %d ticks put %d rectangles: %s" % (1008 // PERIOD, len(puts), puts))
    b.advance(1010)  # past the second call, 2016 ms after the start
    field = page.canvas()
    if field != visible_end:
        raise Failure("the hidden page's game did not end as the visible one's: %s"
                      % describe_painted(field))
    b.advance(3000)
    if page.canvas() != field:
        raise Failure("the field changed after the hidden page's game ended")
    b.js("window.timerPace = 0")
    log("hidden page: 63 ticks a call, the same head-on end at the 116th tick")


def keep_awake(b, page):
    """The screen is kept awake while a game runs and the page is shown."""
    def log_after(what):
        b.advance(1)  # the lock's promises settle
        return b.js("return wakeLog.splice(0)")
    b.js("wakeLog.length = 0")
    restart(b)
    expect("wake lock once a game runs", log_after("start"), ["request screen"])
    b.js("pageHidden = true; document.dispatchEvent(new Event('visibilitychange'))")
    expect("wake lock once the page is hidden", log_after("hidden"), ["release"])
    b.js("pageHidden = false; document.dispatchEvent(new Event('visibilitychange'))")
    expect("wake lock once the page is shown again", log_after("shown"), ["request screen"])
    ticks(b, 116, PERIOD)
    if not has_result(page.canvas()):
        raise Failure("no end of the game while the screen was kept awake")
    expect("wake lock after the game's end", log_after("end"), ["release"])
    log("the screen kept awake while a game runs and the page is shown")


def error_box(b, page):
    """A refused timer shows the platform's box in the page, under the window's caption, with
    OK: no alert of the browser's. Enter or OK closes it and the field has the keyboard."""
    b.js("window.refuseTimers = true")
    for close in ("Return", "click"):
        b.key("space")
        expect("the error box shown", b.js("return !document.getElementById('ErrorBox').hidden"),
               True)
        expect("the error box's caption and text", b.js(
            "return [ErrorCaption.textContent, ErrorText.textContent, ErrorOk.textContent, "
            "document.activeElement.id]"),
            ["Зорвени", "Недостаточно доступных таймеров", "OK", "ErrorOk"])
        # Modal: the game's keys and Tab go nowhere while it shows.
        b.keys("Tab", "Left")
        expect("focus in the box", b.js("return document.activeElement.id"), "ErrorOk")
        if close == "Return":
            b.key("Return")
        else:
            r = b.js("return ErrorOk.getBoundingClientRect()")
            b.click(r["x"] + r["width"] / 2, r["y"] + r["height"] / 2)
        expect("the error box after %s" % close,
               b.js("return [document.getElementById('ErrorBox').hidden, "
                    "document.activeElement.id]"), [True, "Image1"])
    b.js("window.refuseTimers = false")
    b.key("space")
    expect("the field after Space once timers are given again", page.canvas().painted(),
           {RED_START: RED, GREEN_START: GREEN})
    log("a refused timer: the page's own box under «Зорвени» with OK, closed by Enter or OK")


KEYPAD_ARROWS = {"up": "KP_Up", "left": "KP_Left", "down": "KP_Down", "right": "KP_Right"}


def virtual_time_games(b, page):
    page.open()
    b.pause_time()
    start_pixels(b, page)
    steer(b, page, RED_KEYS, GREEN_KEYS["us"], what="(US layout)")
    steer(b, page, RED_KEYS, {"up": "W", "left": "a", "down": "s", "right": "d"},
          what="(Caps Lock)")
    steer(b, page, RED_KEYS, GREEN_KEYS["us"], modifiers=ALT, what="with Alt held")
    steer(b, page, KEYPAD_ARROWS, GREEN_KEYS["us"], what="(red on the keypad, Num Lock off)")
    pace(b, page)
    end = head_on(b, page)
    hidden_pace(b, page, end)
    keep_awake(b, page)
    error_box(b, page)


# --- other screen scales -------------------------------------------------------------------

# The screen's scales tried.
SCALES = [2, 1.5, 1.25, 3]


def scales(engine, path, reference):
    """The page on screens of other scales, each in a browser started at that scale as on a
    real screen, against the title screen at scale 1: the box at the largest whole factor of
    device pixels that fits the window."""
    for ratio in SCALES:
        b = launch(engine, scale=ratio)
        if ratio != int(ratio) and not b.can("fractional scales"):
            b.skip("the page at scale %s" % ratio, "fractional scales")
            continue
        with b:
            page = GamePage(b, path)
            page.open()
            expect("devicePixelRatio", b.js("return devicePixelRatio"), ratio)
            window = b.js("return [document.documentElement.clientWidth, "
                          "document.documentElement.clientHeight]")
            factor = int(min(window[0] * ratio / CLIENT_WIDTH, window[1] * ratio / CLIENT_HEIGHT))
            left, top, _, _ = page.box()
            expect("the box at scale %s, centred" % ratio,
                   [round(left * ratio), round(top * ratio)],
                   [int(window[0] * ratio - CLIENT_WIDTH * factor) // 2,
                    int(window[1] * ratio - CLIENT_HEIGHT * factor) // 2])
            if page.shown_at(ratio, factor) != reference:
                raise Failure("at scale %s the title screen differs from scale 1" % ratio)
        log("scale %s: each pixel a hard-edged %dx%d block, the same picture"
            % (ratio, factor, factor))


# --- without the module ---------------------------------------------------------------------

NO_GAME = "Для игры нужны JavaScript и WebAssembly. · The game needs JavaScript and WebAssembly."


# Runs before the page's own scripts: a browser that compiles no wasm larger than 4 KB on the
# page's thread, as Chromium did before version 114.
NO_LARGE_SYNC_COMPILE = """
(function () {
    const BrowserModule = WebAssembly.Module;
    WebAssembly.Module = function (bytes) {
        if (bytes.byteLength > 4096) {
            throw new RangeError('WebAssembly.Compile is disallowed on the main thread, ' +
                                 'if the buffer size is larger than 4KB.');
        }
        return new BrowserModule(bytes);
    };
})();
"""

NO_GAME_SHOWN = "getComputedStyle(document.getElementById('NoGame')).display !== 'none'"


def compiled_in_background(engine, path):
    """In a browser that refuses to compile the page's wasm on its thread, the game plays; an
    abort of the module's after the start shows what went wrong in the page's error box, and
    not the line for a browser without WebAssembly."""
    with launch(engine) as b:
        b.open(path, before_load=NO_LARGE_SYNC_COMPILE + RECORD_PUTS)
        b.wait_until("the field or the page's message",
                     "window.zorveniPuts.length > 0 || " + NO_GAME_SHOWN)
        expect("the page's message without WebAssembly shown", b.js("return " + NO_GAME_SHOWN),
               False)
        page = GamePage(b, path)
        title = page.canvas()
        b.key("space")
        page.wait_for("the game Space started", lambda f: f != title and is_new_game(f), 10,
                      describe=describe_painted, capture=page.canvas)
        log("its wasm refused on the page's thread: compiled in the background, Space starts")
        b.js("setTimeout(() => abort('a test of the abort'))")  # the runtime's, as native code's
        b.wait_until("the error box", "!document.getElementById('ErrorBox').hidden", timeout=10)
        expect("the error box after an abort", b.js(
            "return [ErrorCaption.textContent, ErrorText.textContent, document.activeElement.id, "
            + NO_GAME_SHOWN + "]"),
            ["Зорвени", "Aborted(a test of the abort)", "ErrorOk", False])
    log("an abort after the start: the error box says what went wrong")


def without_module(engine, path):
    """Without WebAssembly, with a wasm the browser refuses, or without JavaScript, the page
    says so in one line, under its title."""
    refused = "Promise.reject(new WebAssembly.CompileError('refused'))"
    cases = [("without WebAssembly", "delete window.WebAssembly;", True),
             # Refused however the page compiles it, at once or in the background.
             ("with its wasm refused",
              "WebAssembly.Module = function () { throw new WebAssembly.CompileError('refused'); };"
              " WebAssembly.compile = () => %s; WebAssembly.instantiate = () => %s;"
              % (refused, refused), True),
             ("without JavaScript", None, False)]
    for what, before_load, scripts in cases:
        with launch(engine, scripts=scripts) as b:
            b.open(path, before_load=before_load)
            b.wait_until("the page's message %s" % what, NO_GAME_SHOWN, timeout=30)
            text, lines, title = b.js("""const p = document.getElementById('NoGame');
                const range = document.createRange(); range.selectNodeContents(p);
                return [p.innerText, new Set([...range.getClientRects()].map(r => r.top)).size,
                        document.title]""")
            expect("the message %s" % what, (text, lines, title), (NO_GAME, 1, "Зорвени"))
        log("%s: the page's title and its one-line message" % what)


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) not in (2, 3):
        print(usage, file=sys.stderr)
        return 2
    path, icon = argv[1], argv[2] if len(argv) == 3 else None
    with launch(engine, record_requests=True) as b:
        b.open("about:blank", before_load=FAKES + WATCH_LAYOUTS)
        page = GamePage(b, path)
        page.open()
        title = page.capture()
        opened(b, page, icon)
        no_requests(b, path)
        policy(b, path)
        focus(b, page)
        keys_and_scrolling(b)
        rescaled(b, page)
        virtual_time_games(b, page)
    scales(engine, path, title)
    compiled_in_background(engine, path)
    without_module(engine, path)
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
