#!/usr/bin/env python3
"""Both players' routes on the game's page under a Russian layout: green's keys by their place
(Ц Ф Ы В on W A S D), on the page's virtual time; and the keys the page saw, so that a route
steered by Latin letters cannot pass. Firefox plays it in a window on a private X server, with
real key events (its WebDriver cannot put Ц on W).

Usage: /usr/bin/python3 -m tests.web.layout_test chromium|firefox|webkit build/web/zorveni.html

Exits 0 on success, 1 on a failed check.
"""

import sys

from tests.e2e.play_test import GREEN_KEYS, RED_KEYS
from tests.e2e.xsession import exit_with
from tests.web.browser import engine_argument, launch
from tests.web.game_page import GamePage
from tests.web.page_test import expect, steer

# Runs before the page's own scripts: what each key the page had was, by place and by letter.
RECORD_KEYS = """
window.zorveniKeysSeen = [];
addEventListener("keydown", function (event) {
    window.zorveniKeysSeen.push([event.code, event.key]);
}, true);
"""

# The keys the routes press, as the page must see them: a new game (keypad minus and plus,
# Space), then red on the arrows and green on the Russian letters of W A S D, turn by turn.
SEEN = [["NumpadSubtract", "-"], ["NumpadAdd", "+"], ["Space", " "],
        ["ArrowLeft", "ArrowLeft"], ["KeyD", "в"],
        ["ArrowDown", "ArrowDown"], ["KeyW", "ц"],
        ["ArrowRight", "ArrowRight"], ["KeyA", "ф"],
        ["ArrowUp", "ArrowUp"], ["KeyS", "ы"]]


def main(argv):
    engine, argv, usage = engine_argument(argv, __doc__)
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    with launch(engine, any_layout=True) as b:
        b.open("about:blank", before_load=RECORD_KEYS)
        page = GamePage(b, argv[1])
        page.open()
        b.pause_time()
        steer(b, page, RED_KEYS, GREEN_KEYS["ru"], what="(Russian layout)")
        # Otherwise the routes could have come from Latin letters and proved nothing.
        expect("the keys the page saw", b.js("return zorveniKeysSeen"), SEEN)


if __name__ == "__main__":
    exit_with(main)
