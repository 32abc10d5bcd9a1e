#!/usr/bin/env python3
"""Measures the web page in headless Chromium, headless Firefox and WebKit: its size; in each
engine, the time from opening the file (and from its document's start) to the first put and the
first paint of its field, against a bare page that puts two canvas pixels every 16 ms and
against that page grown to the game page's size; the browser's CPU while games run at the
fastest pace with the touch controls shown, against the bare page, both browsers side by side
in one run (in WebKit its X server's CPU not counted); and the page's CPU with two gamepads
connected against none, idle on the title screen and while games run.

Usage: PYTHONPATH=. /usr/bin/python3 bench/web/measure_page.py PAGE [--loads N] [--seconds S] [--engines ENGINE...] [--parts paint|cpu|pads...]
"""

import argparse
import os
import pathlib
import random
import statistics
import sys
import tempfile
import time

from tests.e2e.game_checks import trails
from tests.helpers.usage import summary, usage_words
from tests.web.browser import ENGINES, Failure, launch, log
from tests.web.game_page import GamePage
from tests.web.process_tree import cpu_seconds

HERE = pathlib.Path(__file__).resolve().parent
# What is measured: the first paint, the CPU while games run against the bare page, and the
# CPU with two pads against none.
PARTS = ("paint", "cpu", "pads")
BARE_PAGE = HERE / "bare_page.html"

# Notes when the page's document starts (before the page's own scripts run) and when it first
# puts pixels on a canvas. From the start on, the times leave out the browser's own navigation,
# which moves far more from load to load than the page's work does.
FIRST_PUT = """
window.documentStart = performance.now();
window.firstPut = null;
const firstPutOf = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function () {
    if (window.firstPut === null) { window.firstPut = performance.now(); }
    return firstPutOf.apply(this, arguments);
};
"""
FIRST_PAINT = ("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime"
               " !== undefined && window.firstPut !== null")


def first_paint(engine, paths, loads):
    """For each page, the medians of (first put, first contentful paint) in ms from the start
    of navigation and of (first put, first contentful paint) from the document's start, then
    the mean of the paints from the navigation's start and its standard error. Each
    round opens every page once, in an order of its own, each from a blank page after a pause:
    a page opened straight after another ran while that one's work went on, and in a fixed
    order the same page always paid for it."""
    times = {path: ([], [], [], []) for path in paths}
    order = list(paths)
    shuffle = random.Random(1).shuffle  # the same orders in every run
    with launch(engine) as b:
        for _ in range(loads):
            shuffle(order)
            for path in order:
                b.goto("about:blank")
                time.sleep(0.3)
                b.open(path, before_load=FIRST_PUT)
                b.wait_until("the first paint", FIRST_PAINT, timeout=30)
                start, put, paint = b.js(
                    "return [window.documentStart, window.firstPut, "
                    "performance.getEntriesByName('first-contentful-paint')[0].startTime]")
                for kept, value in zip(times[path], (put, paint, put - start, paint - start)):
                    kept.append(value)
    return [tuple(statistics.median(kept) for kept in times[path]) + mean_and_error(times[path][1])
            for path in paths]


def mean_and_error(values):
    """The mean and its standard error. Firefox paints on its refresh timer's next beat after
    the load, so one load's paint falls anywhere in a 16.7 ms beat: spread evenly, whose median
    jumps from run to run by whole milliseconds, where the mean moves by its standard error."""
    return statistics.mean(values), statistics.stdev(values) / len(values) ** 0.5


def ratio_and_error(top, bottom):
    """top / bottom for (mean, standard error) pairs, and the ratio's standard error."""
    ratio = top[0] / bottom[0]
    return ratio, ratio * ((top[1] / top[0]) ** 2 + (bottom[1] / bottom[0]) ** 2) ** 0.5


def padded_bare_page(folder, size):
    """The bare page grown to size bytes by a comment at its end: what a page's size alone
    costs before its first paint."""
    text = BARE_PAGE.read_bytes()
    comment_around = len(b"<!---->\n")
    padding = max(0, size - len(text) - comment_around)
    path = pathlib.Path(folder) / "bare_page_padded.html"
    path.write_bytes(text.replace(b"</body>", b"<!--" + b"x" * padding + b"-->\n</body>"))
    return path


class Running:
    """A browser with a page open, and the CPU its processes used."""

    def __init__(self, browser, path):
        self.browser = browser
        self.path = path

    def start(self):
        self.browser.open(self.path)
        self.base = {p: cpu_seconds([p]) for p in self.browser.processes()}

    def used(self):
        # Processes the browser started since (a new renderer, say) count from zero.
        return sum(cpu_seconds([p]) - self.base.get(p, 0) for p in self.browser.processes())


def cpu_side_by_side(engine, game_path, seconds):
    """Both pages run at once for the same wall time; the game's is kept at its fastest pace
    with a new game every 1.5 s (a head-on game lasts about 1.9 s). The bare page gets the
    same keys, which it ignores, so that both browsers route as many."""
    with launch(engine) as game_browser, launch(engine) as bare_browser:
        game, bare = Running(game_browser, game_path), Running(bare_browser, BARE_PAGE)
        for subject in (game, bare):
            subject.start()
        # The first touch shows the players' controls; they stay on the page from then on.
        for b in (game_browser, bare_browser):
            b.enable_touch()
            b.tap((2, 2))
        if game_browser.js("return document.getElementById('RedPad').hidden"):
            raise Failure("the touch controls did not show")
        time.sleep(2)  # past the pages' start-up
        game_base, bare_base = game.used(), bare.used()
        started = time.monotonic()
        games = 0
        while time.monotonic() - started < seconds:
            for b in (game_browser, bare_browser):
                b.key("space")
            games += 1
            time.sleep(1.5)
        wall = time.monotonic() - started
        game_cpu, bare_cpu = game.used() - game_base, bare.used() - bare_base
        # The last game ran 1.5 s: about 90 ticks at 16 ms.
        ticks = len(trails(GamePage(game_browser, game_path).canvas())[0].path) - 1
    return wall, games, ticks, game_cpu, bare_cpu


def pads_side_by_side(engine, path, seconds):
    """The page with two pads connected, injected as the pad test does (the page reads them
    every frame), against the page with none, both browsers side by side: first idle on the
    title screen, then with games at the fastest pace as above, seconds each. Gives the CPU
    seconds of each in each phase and the wall times."""
    from tests.web.pad_test import PADS, pad_id

    with launch(engine) as padded_browser, launch(engine) as bare_browser:
        padded, bare = Running(padded_browser, path), Running(bare_browser, path)
        for subject in (padded, bare):
            subject.browser.preload(PADS)
            subject.start()
        for pad in (0, 1):
            padded_browser.js("zorveniPads.plug(arguments[0], arguments[1], 'standard')",
                              "pad%d" % pad, pad_id(pad))
        if padded_browser.js("return RedMark.hidden || GreenMark.hidden"):
            raise Failure("the page shows no mark for the two pads")
        time.sleep(2)  # past the pages' start-up
        phases = []
        for games in (False, True):
            bases = padded.used(), bare.used()
            started = time.monotonic()
            while time.monotonic() - started < seconds:
                if games:
                    for b in (padded_browser, bare_browser):
                        b.key("space")
                time.sleep(1.5)
            wall = time.monotonic() - started
            phases.append((wall, padded.used() - bases[0], bare.used() - bases[1]))
        if padded_browser.js("return zorveniPads.readings") < 30 * seconds:
            raise Failure("the page read its pads less than 30 times a second")
    return phases


def report_first_paint(engine, page, padded, loads):
    """Logs the first paints of the page, the bare page and the bare page grown to the page's
    size (padded)."""
    game, bare, same_size = first_paint(engine, [page, BARE_PAGE, padded], loads)
    log("%s: opening to first paint of the field, median of %d: field put at %.1f ms, "
        "painted at %.1f ms; the bare page %.1f and %.1f ms; ratio of the paints %.2f "
        "(goal <= 1.15)" % (engine, loads, game[0], game[1], bare[0], bare[1],
                            game[1] / bare[1]))
    log("%s: from the document's start, field put after %.1f ms, painted after %.1f ms; "
        "the bare page %.1f and %.1f ms" % (engine, game[2], game[3], bare[2], bare[3]))
    log("%s: the bare page grown to the game page's size by a comment painted at %.1f ms, "
        "%.2f times the bare page; the field %.2f times it, of the means %.2f +- %.2f "
        "(Firefox's goal <= 1.15)"
        % ((engine, same_size[1], same_size[1] / bare[1], game[1] / same_size[1])
           + ratio_and_error(game[4:], same_size[4:])))
    log("%s: means of the paints, with their standard errors: the field %.1f +- %.1f ms, "
        "the bare page %.1f +- %.1f, at the game page's size %.1f +- %.1f; ratios of the "
        "means %.2f +- %.2f and %.2f +- %.2f"
        % ((engine,) + game[4:] + bare[4:] + same_size[4:]
           + ratio_and_error(game[4:], bare[4:]) + ratio_and_error(same_size[4:], bare[4:])))


def main():
    parser = argparse.ArgumentParser(usage=usage_words(__doc__), description=summary(__doc__))
    parser.add_argument("page")
    parser.add_argument("--loads", type=int, default=15)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--engines", nargs="+", choices=ENGINES, default=list(ENGINES))
    parser.add_argument("--parts", nargs="+", choices=PARTS, default=list(PARTS))
    args = parser.parse_args()
    if not os.path.exists(args.page):
        raise Failure("no page at %s" % args.page)

    size = os.path.getsize(args.page)
    log("page size: %d bytes (%.1f KB; goal <= 150 KB)" % (size, size / 1024))

    with tempfile.TemporaryDirectory(prefix="zorveni-bench-") as folder:
        padded = padded_bare_page(folder, size)
        for engine in args.engines:
            if "paint" in args.parts:
                report_first_paint(engine, args.page, padded, args.loads)
            if "cpu" in args.parts:
                wall, games, ticks, game_cpu, bare_cpu = cpu_side_by_side(engine, args.page,
                                                                          args.seconds)
                log("%s: CPU over %.1f s with %d games at the fastest pace (the last made %d ticks "
                    "in 1.5 s): game page %.1f ms/s, bare page %.1f ms/s, ratio %.2f (goal <= 1.10)"
                    % (engine, wall, games, ticks, 1000 * game_cpu / wall, 1000 * bare_cpu / wall,
                       game_cpu / bare_cpu))
            if "pads" in args.parts:
                for (wall, with_pads, without), what in zip(
                        pads_side_by_side(engine, args.page, args.seconds),
                        ("idle on the title screen", "while games run at the fastest pace")):
                    log("%s: CPU over %.1f s %s: with two pads %.1f ms/s, with none %.1f ms/s, "
                        "ratio %.2f (goal while games run <= 1.05)"
                        % (engine, wall, what, 1000 * with_pads / wall, 1000 * without / wall,
                           with_pads / without))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as err:
        log("FAIL:", err)
        sys.exit(1)
