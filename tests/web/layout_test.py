#!/usr/bin/env python3
"""Both players' routes on the game's page under a Russian layout: green's keys by their place
(Ц Ф Ы В on W A S D), on the page's virtual time.

Usage: /usr/bin/python3 -m tests.web.layout_test chromium|firefox build/web/zorveni.html

Exits 0 on success, 1 on a failed check, 77 (skipped) in an engine that cannot send one
layout's letter on another's key.
"""

import sys

from tests.e2e.play_test import GREEN_KEYS, RED_KEYS
from tests.e2e.xsession import exit_with
from tests.web.browser import engine_argument, launch, log
from tests.web.game_page import GamePage
from tests.web.page_test import steer

SKIPPED = 77  # as ctest's SKIP_RETURN_CODE says


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    browser = launch(engine)
    if not browser.can("any layout"):
        browser.skip("routes steered under a Russian layout", "any layout")
        return SKIPPED
    with browser as b:
        page = GamePage(b, argv[1])
        page.open()
        b.pause_time()
        steer(b, page, RED_KEYS, GREEN_KEYS["ru"], what="(Russian layout)")
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
