#!/usr/bin/env python3
"""The page and the Linux window show the same pixels: the title screen, and the end of a
head-on game, each compared whole (the window's client area against the page's box), the box
around the field each one's own face colour.

Usage: /usr/bin/python3 -m tests.web.same_as_window_test chromium|firefox|webkit build/web/zorveni.html build/debug/window/zorveni

The window runs on a private Xvfb and is read back with ImageMagick; the page runs in a
headless browser at a scale of 1. Exits 0 on success, 1 on a failed check.
"""

import sys

from tests.e2e.field import OFFSET, SIZE
from tests.e2e.game_checks import describe_painted, has_result
from tests.e2e.xsession import Failure, Session, exit_with, log
from tests.helpers.pixels import pixel
from tests.web.browser import engine_argument, launch
from tests.web.game_page import GamePage

TICK_WAIT = 60  # seconds a game may take on a loaded machine


def compare(what, window, page):
    """The two alike pixel for pixel, but that the box around the field is each one's own
    face: the window's its toolkit's, the page's its browser's ButtonFace (Chromium's is the
    window's here, Firefox's a little bluer, WebKitGTK's darker), each of one colour all round."""
    if window[:2] != page[:2]:
        raise Failure("%s: the window's client area is %dx%d, the page's box %dx%d"
                      % ((what,) + window[:2] + page[:2]))
    width, height = window[:2]
    window_face, page_face = pixel(window[2], width, 0, 0), pixel(page[2], width, 0, 0)

    def differs(x, y):
        ours, theirs = pixel(window[2], width, x, y), pixel(page[2], width, x, y)
        if OFFSET <= x < OFFSET + SIZE and OFFSET <= y < OFFSET + SIZE:
            return ours != theirs
        return ours != window_face or theirs != page_face
    differ = [(x, y) for y in range(height) for x in range(width) if differs(x, y)]
    if differ:
        x, y = differ[0]
        raise Failure("%s: %d pixel(s) differ, the first at (%d, %d): window %s, page %s "
                      "(faces: window %s, page %s)"
                      % (what, len(differ), x, y, pixel(window[2], width, x, y),
                         pixel(page[2], width, x, y), window_face, page_face))
    log("%s: the page's %dx%d pixels are the window's (faces: window %s, page %s)"
        % (what, width, height, window_face, page_face))


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    page_path, program = argv[1], argv[2]
    with Session(program) as window, launch(engine) as b:
        window.start_program()
        page = GamePage(b, page_path)
        page.open()
        box = page.capture_box
        compare("title screen", window.capture_raw(), box())

        # Left alone after Space, both run into each other head-on: the same end in both.
        window.keys("space")
        b.key("space")
        window.wait_for("the window's result text", has_result, TICK_WAIT,
                        describe=describe_painted)
        page.wait_for("the page's result text", has_result, TICK_WAIT, describe=describe_painted)
        compare("end of a head-on game", window.capture_raw(), box())
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
