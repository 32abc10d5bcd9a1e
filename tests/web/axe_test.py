#!/usr/bin/env python3
"""axe-core on the game's page finds nothing but the deliberate zoom lock (meta-viewport: two
players' fingers must never zoom the field), in every engine: the one-file page from disk, the
web app's page served from 127.0.0.1, each as it opens, with the touch controls shown, and with
the error box up.

Usage: /usr/bin/python3 -m tests.web.axe_test chromium|firefox|webkit build/web/zorveni.html
       build/web/web/app AXE_FOLDER

Exits 0 on success, 1 on a failed check.
"""

import sys

from tests.e2e.xsession import exit_with
from tests.web import axe
from tests.web.app_test import started
from tests.web.browser import engine_argument, launch, log
from tests.web.page_test import expect, two_frames
from tests.web.served import Served

ZOOM_LOCK = ["meta-viewport"]


def states(b, source, what):
    started(b, what)
    expect("what axe finds on %s as it opens" % what, axe.violations(b, source, what), ZOOM_LOCK)
    # A touch's pointer shows the controls, as a finger's does.
    b.js("Image1.dispatchEvent(new PointerEvent('pointerdown', {pointerType: 'touch', "
         "bubbles: true}))")
    b.wait_until("the touch controls", "!GreenPad.hidden", timeout=30)
    two_frames(b)
    expect("what axe finds on %s with the touch controls" % what,
           axe.violations(b, source, what), ZOOM_LOCK)
    b.js("zorveniPage.errorBox(document.title, 'Test')")
    expect("what axe finds on %s with the error box" % what, axe.violations(b, source, what),
           ZOOM_LOCK)
    log("%s: axe finds the zoom lock only, as it opens, with the touch controls, with the "
        "error box" % what)


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 4:
        print(usage, file=sys.stderr)
        return 2
    source = axe.script(argv[3])
    with Served(argv[2]) as served, launch(engine) as b:
        b.open(argv[1])
        states(b, source, "the one-file page")
        b.goto(served.url)
        states(b, source, "the web app's page")


if __name__ == "__main__":
    exit_with(main)
