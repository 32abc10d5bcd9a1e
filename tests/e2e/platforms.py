"""How an end-to-end test starts the program under test, and what differs between the ways.

The Linux window runs as it is. The Windows program runs under Wine, through
scripts/wine-run.sh (a Wine prefix of its own, copied from a template the build keeps), on the
test's X server. Wine reads the keyboard layout only when it starts, and handles Alt+F4 itself.
Wine 10 takes a new size of its window only from a window manager: without one it keeps its
own size whatever the X window is resized to.
Wine 8 also tells the keys of a Russian layout apart only when a Latin layout stands beside it
(us,ru, as desktops set it up): with a lone ru layout it gives the letter keys made-up scan and
virtual-key codes, with which no Windows program finds W, A, S or D.

A test takes `--wine TEMPLATE_DIR` before the program's path to run it under Wine.
"""

import os
import sys

from helpers.paths import ROOT
from helpers.usage import usage_line


class Platform:
    def __init__(self, name, launcher=(), layout_at_start=False, closes_on_alt_f4=False,
                 russian_layout="ru", resized_by_window_manager=False):
        self.name = name
        # The X keyboard layout a Russian player types in.
        self.russian_layout = russian_layout
        # Put before the program's path to start it.
        self.launcher = list(launcher)
        # The program sees a new keyboard layout only when started again.
        self.layout_at_start = layout_at_start
        # The window system closes the window on Alt+F4 without a window manager.
        self.closes_on_alt_f4 = closes_on_alt_f4
        # The window follows a resize of its X window only under a window manager.
        self.resized_by_window_manager = resized_by_window_manager


NATIVE = Platform("native")


def wine(template):
    return Platform("wine",
                    launcher=["bash", os.path.join(ROOT, "scripts", "wine-run.sh"),
                              "--template", os.path.abspath(template)],
                    layout_at_start=True, closes_on_alt_f4=True, russian_layout="us,ru",
                    resized_by_window_manager=True)


def parse(argv, doc):
    """The platform and the program's path from a test's command line; exits 2 after printing
    the usage line of the test's docstring doc when they are not there."""
    args = argv[1:]
    platform = NATIVE
    if len(args) >= 2 and args[0] == "--wine":
        platform, args = wine(args[1]), args[2:]
    if len(args) != 1:
        print(usage_line(doc), file=sys.stderr)
        sys.exit(2)
    return platform, args[0]
