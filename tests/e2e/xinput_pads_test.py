#!/usr/bin/env python3
"""The Windows program's gamepads, end to end: the real program under Wine with a test double
of XInput (xinput1_4.dll in the prefix's system folder), whose four slots the test sets
through a small file; the program read back as pixels on a private X server.

Usage: python3 -m tests.e2e.xinput_pads_test TEMPLATE_DIR XINPUT_DOUBLE.dll PROGRAM.exe

Three runs of the program: two pads (and a key) play a game to its end and the second pad
starts the next; a pad unplugged mid-game, the game running on, and plugged back to steer its
rider again; no XInput at all, the keyboard alone. Exits 0 on success, 1 on a failed check.
"""

import os
import sys
import time

from tests.e2e import platforms
from tests.e2e.field import PROMPT_BOX, inside
from tests.e2e.game_checks import (TICK_WAIT, check_clean, describe_painted, describe_trails,
                                   has_result, has_title, is_new_game, new_game, trails)
from tests.e2e.play_test import most_ticks, red_growth
from tests.e2e.xsession import Failure, Session, exit_with, log
from tests.helpers.usage import usage_line

# XInput's button bits.
UP, DOWN, LEFT, RIGHT = 0x1, 0x2, 0x4, 0x8
START, BACK = 0x10, 0x20
SLOWER, FASTER = 0x100, 0x200  # the left and right shoulders
STICK = 32767

# Keypad minus and pad shoulders double the interval from 1 ms: seven presses make it 128.
PRESSES_TO_128_MS = 7


class Pads:
    """The double's file: what each of the four slots holds, and which writes each slot has
    read (the double's acknowledgement beside it)."""

    def __init__(self, session):
        self.session = session
        self.path = os.path.join(session.tmp, "pads.txt")
        self.number = 0
        self.slots = [None] * 4
        self._write()

    def windows_path(self):
        # Wine's drive Z: is the Unix root.
        return "Z:" + self.path.replace("/", "\\")

    def _write(self):
        self.number += 1
        lines = ["%d" % self.number] + ["-" if s is None else "%d %d %d" % s for s in self.slots]
        with open(self.path + ".new", "w") as f:
            f.write("\n".join(lines) + "\n")
        # Whole or not at all for the double, which reads it at any moment.
        os.replace(self.path + ".new", self.path)

    def _seen(self):
        try:
            with open(self.path + ".seen") as f:
                return [int(n) for n in f.read().split()]
        except (OSError, ValueError):
            return []

    def set(self, changes, wait=True):
        """Each slot of changes holds its (buttons, stick x, stick y) from now on, XInput's
        (y up), or is empty (None); returns once the program has read each (an empty slot is
        looked at once a second)."""
        for slot, state in changes.items():
            self.slots[slot] = state
        self._write()
        deadline = time.monotonic() + 10
        while wait:
            seen = self._seen()
            if len(seen) == 4 and all(seen[slot] >= self.number for slot in changes):
                return
            self.session.check_alive()
            if time.monotonic() > deadline:
                raise Failure("the program did not read slots %s (write %d; seen %s)"
                              % (sorted(changes), self.number, seen))
            time.sleep(0.01)

    def hold(self, slot, buttons=0, x=0, y=0):
        self.set({slot: (buttons, x, y)})


def start(s, pads, launcher, plugged=()):
    """Starts the program with the slots plugged (nothing held), and waits for the title
    screen and for the program to have read them."""
    pads.set({slot: (0, 0, 0) for slot in plugged}, wait=False)
    s.launcher = launcher
    s.env["ZORVENI_PADS"] = pads.windows_path()
    s.start_program()
    s.wait_for("the title screen", has_title, TICK_WAIT, describe=describe_painted)
    pads.set({slot: (0, 0, 0) for slot in plugged})


def wait_turns(s, what, red_dirs, green_dirs):
    def ok(field):
        red, green = trails(field)
        for t in (red, green):
            check_clean(t)
        return (red.directions() == red_dirs and red.runs()[-1][1] >= 3 and
                green.directions() == green_dirs and green.runs()[-1][1] >= 3)

    field = s.wait_for(what, ok, TICK_WAIT,
                       describe=lambda f: "; ".join(t.describe() for t in trails(f)))
    log(what)
    return field


def slow_down(pads):
    """Both pads' left shoulders at once, to 128 ms a tick."""
    for n in range(PRESSES_TO_128_MS // 2):
        pads.set({0: (SLOWER, 0, 0), 1: (SLOWER, 0, 0)})
        pads.set({0: (0, 0, 0), 1: (0, 0, 0)})
    pads.hold(0, SLOWER)
    pads.hold(0)


def check_pace_128(s):
    grown, took = red_growth(s, 2.0)
    log("pace: red grew %d px in %.2f s after the shoulders" % (grown, took))
    if grown > most_ticks(took, 128):
        raise Failure("the shoulders did not slow the game to 128 ms a tick: %d px in %.2f s"
                      % (grown, took))


def start_and_slow_down(s, pads, slot):
    pads.hold(slot, START)
    slow_down(pads)
    s.wait_for("a new game after Start on pad %d" % slot, is_new_game, TICK_WAIT,
               describe=describe_trails)
    check_pace_128(s)


def two_pads_play_to_the_end(s, pads, launcher):
    start(s, pads, launcher, plugged=(0, 1))
    start_and_slow_down(s, pads, 0)
    # Red by the d-pad, green by the stick; then red up by the keyboard beside the pads.
    pads.hold(0, LEFT)
    pads.hold(1, 0, STICK, 0)
    wait_turns(s, "red left by its d-pad and green right by its stick", ["down", "left"],
               ["up", "right"])
    s.keys("Up")
    wait_turns(s, "red up by the keyboard", ["down", "left", "up"], ["up", "right"])
    # Faster by the right shoulder, to 16 ms a tick, until the end.
    for _ in range(3):
        pads.hold(0, FASTER)
        pads.hold(0)
    field = s.wait_for("the result text and the prompt",
                       lambda f: has_result(f) and any(inside(p, PROMPT_BOX)
                                                       for p in f.painted()),
                       TICK_WAIT, describe=describe_painted)
    # (Where they ran to the end is the ring's: each rider leaves at one edge and comes back
    # at the other.)
    log("game ended: %s" % describe_painted(field))
    # Green's pad starts the next (Back is Start).
    pads.hold(1, BACK)
    s.wait_for("a new game after green's Back", is_new_game, TICK_WAIT,
               describe=describe_trails)
    log("green's pad started the next game")


def unplugged_mid_game(s, pads, launcher):
    start(s, pads, launcher, plugged=(0, 1))
    start_and_slow_down(s, pads, 1)
    pads.hold(0, LEFT)
    wait_turns(s, "red left by its pad", ["down", "left"], ["up"])
    pads.set({0: None})
    pads.hold(1, RIGHT)
    field = wait_turns(s, "green right by its pad, red's pad unplugged", ["down", "left"],
                       ["up", "right"])
    longer = trails(field)[0].runs()[-1][1] + 5

    def red_runs_on(f):
        red, _ = trails(f)
        check_clean(red)
        return red.directions() == ["down", "left"] and red.runs()[-1][1] >= longer

    s.wait_for("red running on left with its pad unplugged", red_runs_on, TICK_WAIT,
               describe=describe_trails)
    # Back in its slot, the pad plays red again.
    pads.hold(0)
    pads.hold(0, UP)
    wait_turns(s, "red up by its pad plugged back", ["down", "left", "up"], ["up", "right"])


def no_xinput(s, pads, launcher):
    start(s, pads, launcher)
    new_game(s)
    s.keys("Left")
    wait_turns(s, "red left by the keyboard with no XInput", ["down", "left"], ["up"])


def main(argv):
    if len(argv) != 4:
        print(usage_line(__doc__), file=sys.stderr)
        return 2
    template, double, program = argv[1:]
    wine = platforms.wine(template).launcher
    with_double = wine + ["--system-dll", double]
    without_xinput = wine + ["--no-dll", "xinput1_4", "--no-dll", "xinput9_1_0"]
    with Session(program) as s:
        for scenario, launcher in ((two_pads_play_to_the_end, with_double),
                                   (unplugged_mid_game, with_double),
                                   (no_xinput, without_xinput)):
            log("---", scenario.__name__)
            scenario(s, Pads(s), launcher)
            s.check_alive()
            s.stop_program()
    return None


if __name__ == "__main__":
    exit_with(main)
