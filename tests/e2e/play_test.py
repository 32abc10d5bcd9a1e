#!/usr/bin/env python3
"""End-to-end play of the built program on a private X server.

Usage: python3 play_test.py /path/to/zorveni
(e.g. build/debug/window/zorveni, or /usr/games/zorveni for an installed package)

Starts Xvfb and the program, finds the window by its caption, sends real key events through
the X server with xdotool and reads the window back as pixels: the title screen, the two
start pixels after Space, trails that turn the way the keys steered under a US and a Russian
layout, the keypad speed keys, and the end of a game. Exits 0 on success, 1 on a failed check.
"""

import sys
import time

from field import PROMPT_BOX, RED_START, RESULT_BOX, inside
from game_checks import (PRESSES_TO_SLOWEST, check_clean, check_title, describe_painted,
                         has_result, has_title, restart_slowly, trails, wait_straight)
from xsession import Failure, Session, exit_with, log

# Green's keys by physical position (W A S D) in each layout, as xdotool keysyms. Under a
# Russian layout the same keys carry Ц Ф Ы В; "xdotool key w" would press a remapped spare
# keycode there instead of the real W key.
GREEN_KEYS = {
    "us": {"up": "w", "left": "a", "down": "s", "right": "d"},
    "ru": {"up": "Cyrillic_tse", "left": "Cyrillic_ef", "down": "Cyrillic_yeru",
           "right": "Cyrillic_ve"},
}
RED_KEYS = {"up": "Up", "left": "Left", "down": "Down", "right": "Right"}

# Each rider's route: a turn and where its head must get before the next turn. The routes
# never cross a line, stay in their own half of the field, and every steering key is used.
RED_ROUTE = [
    ("left", lambda h, turn: h[0] <= turn[0] - 10),
    ("down", lambda h, turn: h[1] >= turn[1] + 8),
    ("right", lambda h, turn: h[0] >= 157),
    ("up", lambda h, turn: h[1] <= turn[1] - 5),
]
GREEN_ROUTE = [
    ("right", lambda h, turn: h[0] >= turn[0] + 10),
    ("up", lambda h, turn: h[1] <= turn[1] - 8),
    ("left", lambda h, turn: h[0] <= 133),
    ("down", lambda h, turn: h[1] >= turn[1] + 5),
]

TICK_WAIT = 60  # seconds a few ticks may take on a loaded machine, sanitizers included


def title_screen(s):
    field = s.wait_for("the title screen", has_title, TICK_WAIT, describe=describe_painted)
    check_title(field)
    w, h = s.client_size()
    log("title screen correct; client area %dx%d" % (w, h))
    # Before Space every other key is ignored and nothing moves.
    s.keys("Left", "Up", "w", "d", "KP_Add", "KP_Subtract", "Return")
    time.sleep(1.0)
    again = s.capture()
    if again != field:
        raise Failure("the title screen changed without Space: %s" % describe_painted(again))
    log("title screen ignores other keys")


def start_and_slow_down(s):
    # Space, then keypad minus up to the slowest interval while the game runs.
    s.keys("space", *["KP_Subtract"] * PRESSES_TO_SLOWEST, delay_ms=10)
    restart_slowly(s)


def steer(s, layout):
    """Runs both routes at 128 ms a tick and checks each turn on the field."""
    green_keys = GREEN_KEYS[layout]
    red_dirs, green_dirs = ["down"], ["up"]
    red_turn, green_turn = None, None
    wait_straight(s, 10, TICK_WAIT)
    for (rd, rdone), (gd, gdone) in zip(RED_ROUTE, GREEN_ROUTE):
        s.keys(RED_KEYS[rd], green_keys[gd])
        red_dirs.append(rd)
        green_dirs.append(gd)
        corner = {}


        def ok(field):
            red, green = trails(field)
            done = True
            for name, t, dirs, until in (("red", red, red_dirs, rdone),
                                         ("green", green, green_dirs, gdone)):
                check_clean(t)
                got = t.directions()
                if got != dirs[:len(got)] or len(got) < len(dirs) - 1:
                    raise Failure("%s went %s; keys so far steered it %s (%s)"
                                  % (name, got, dirs, t.describe()))
                if len(got) < len(dirs):
                    done = False  # the key has not taken effect yet
                    continue
                # The corner is where the last run began.
                corner[name] = t.path[len(t.path) - 1 - t.runs()[-1][1]]
                if not until(t.head, corner[name]):
                    done = False
            return done

        field = s.wait_for("red %s and green %s (%s layout)" % (rd, gd, layout), ok, TICK_WAIT,
                           describe=lambda f: "; ".join(t.describe() for t in trails(f)))
        red, green = trails(field)
        log("%s: red %s, green %s" % (layout, red.runs(), green.runs()))


def red_rate(s, seconds):
    """Red's growth in pixels a second over a stretch of wall time."""
    f0 = s.capture()
    t0 = time.monotonic()
    time.sleep(seconds)
    f1 = s.capture()
    t1 = time.monotonic()
    n0, n1 = len(trails(f0)[0].path), len(trails(f1)[0].path)
    return (n1 - n0) / (t1 - t0)


def pace(s):
    # From 128 ms: minus doubles to 256, then two pluses halve to 64. Each rate is taken on
    # a fresh game, well before the riders can meet.
    s.keys("KP_Subtract", "space")
    wait_straight(s, 2, TICK_WAIT)
    slow = red_rate(s, 4.0)
    s.keys("KP_Add", "KP_Add", "space")
    wait_straight(s, 2, TICK_WAIT)
    fast = red_rate(s, 4.0)
    log("pace: %.2f px/s at 256 ms, %.2f px/s at 64 ms (nominal 3.9 and 15.6)" % (slow, fast))
    # Timers never fire early: neither rate may run much above its interval's. Keypad plus
    # made the game clearly faster (four times, nominally).
    if slow > 1000 / 256 * 1.5 or fast > 1000 / 64 * 1.5:
        raise Failure("faster than the interval allows: %.2f and %.2f px/s" % (slow, fast))
    if slow <= 0 or fast < 2 * slow:
        raise Failure("keypad plus did not speed the game up: %.2f then %.2f px/s"
                      % (slow, fast))


def game_end(s):
    # Left alone, the riders meet head-on in column 145 and the game ends with a result text.
    s.wait_for("the result text", has_result, TICK_WAIT, describe=describe_painted)
    time.sleep(0.3)  # the prompt is painted in the same handler; let the screen catch up
    field = s.capture()
    time.sleep(1.0)
    if s.capture() != field:
        raise Failure("the field still changes after the end of the game")
    red, green = trails(field)
    for t, d in ((red, "down"), (green, "up")):
        if t.directions() != [d] or t.head[0] != RED_START[0]:
            raise Failure("riders did not run straight to their meeting: %s" % t.describe())
    bad = [p for p in field.painted()
           if not inside(p, RESULT_BOX) and not inside(p, PROMPT_BOX) and p[0] != RED_START[0]]
    if bad:
        raise Failure("stray pixels after the end: %s" % bad[:8])
    if not any(inside(p, PROMPT_BOX) for p in field.painted()):
        raise Failure("no prompt text after the end")
    log("game ended with the result text; the field stays still")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with Session(argv[1]) as s:
        s.set_layout("us")
        s.start_program()
        title_screen(s)
        start_and_slow_down(s)
        s.keys("KP_Add", "KP_Add", "KP_Add")  # 1024 -> 128 ms a tick
        steer(s, "us")
        s.set_layout("ru")
        s.focus()
        s.keys("space")
        steer(s, "ru")
        s.set_layout("us")
        pace(s)
        game_end(s)
        s.check_alive()
    log("PASS")
    return 0


if __name__ == "__main__":
    exit_with(main)
