#!/usr/bin/env python3
"""The Windows program under Wine and the Linux window show the same field: the title screen,
and the end of the game that Space alone plays, each compared whole (all 290x290 pixels).

Usage: python3 same_as_linux_test.py --wine TEMPLATE_DIR /path/to/Зорвени.exe /path/to/zorveni

Each program runs on a private Xvfb of its own. Only the field is compared: the window around
it is each window system's own. Exits 0 on success, 1 on a failed check.
"""

import sys

import platforms
from field import SIZE
from game_checks import TICK_WAIT, describe_painted, has_result, has_title
from helpers.usage import usage_line
from xsession import Failure, Session, exit_with, log


def compare(what, windows, linux):
    differ = [(x, y) for y in range(SIZE) for x in range(SIZE)
              if windows.px(x, y) != linux.px(x, y)]
    if differ:
        x, y = differ[0]
        raise Failure("%s: %d pixel(s) differ, the first at (%d, %d): Windows %s, Linux %s"
                      % (what, len(differ), x, y, windows.px(x, y), linux.px(x, y)))
    log("%s: the Windows field is the Linux window's, pixel for pixel" % what)


def still(session, what):
    """The field once it has a result text and no longer changes."""
    def ended(field):
        return has_result(field) and session.capture() == field

    return session.wait_for(what, ended, TICK_WAIT, describe=describe_painted)


def main(argv):
    if len(argv) != 5:
        print(usage_line(__doc__), file=sys.stderr)
        return 2
    platform, exe = platforms.parse(argv[:4], __doc__)
    linux_program = argv[4]
    with Session(exe, launcher=platform.launcher) as windows, Session(linux_program) as linux:
        windows.start_program()
        linux.start_program()
        compare("title screen",
                windows.wait_for("the Windows title screen", has_title, TICK_WAIT,
                                 describe=describe_painted),
                linux.wait_for("the Linux title screen", has_title, TICK_WAIT,
                               describe=describe_painted))
        # Left alone after Space, both riders run into each other head-on.
        windows.keys("space")
        linux.keys("space")
        compare("end of the game that Space alone plays",
                still(windows, "the Windows program's end"), still(linux, "the Linux window's end"))


if __name__ == "__main__":
    exit_with(main)
