#!/usr/bin/env python3
"""End-to-end play of the built program on a private X server.

Usage: python3 -m tests.e2e.play_test [--wine TEMPLATE_DIR] /path/to/program
(e.g. build/debug/window/zorveni, /usr/games/zorveni for an installed package, or
--wine build/windows/wine-prefix build/windows/win32/Зорвени.exe for the Windows program)

Starts Xvfb and the program, finds the window by its caption, sends real key events through
the X server with xdotool and reads the window back as pixels: the title screen, the two
start pixels after Space, trails that turn the way the keys steered under a US and a Russian
layout, the keypad speed keys, the end of a game, and steering with Alt held. Exits 0 on
success, 1 on a failed check.
"""

import time

from tests.e2e import platforms
from tests.e2e.field import PROMPT_BOX, RED_START, RESULT_BOX, inside
from tests.e2e.game_checks import (SLOWEST, TICK_WAIT, check_clean, check_title, describe_painted,
                                   has_result, has_title, new_game, restart, trails, wait_straight)
from tests.e2e.xsession import Failure, Session, exit_with, log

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

def title_screen(s):
    field = s.wait_for("the title screen", has_title, TICK_WAIT, describe=describe_painted)
    check_title(field)
    w, h = s.client_size()
    log("title screen correct; client area %dx%d" % (w, h))


def start_and_slow_down(s):
    # Space, then keypad minus up to the slowest interval while the game runs; Space again.
    # (That the title screen ignores other keys, frame_test.py shows.)
    new_game(s, after=SLOWEST)
    restart(s)
    s.keys("KP_Add", "KP_Add", "KP_Add")  # 1024 -> 128 ms a tick


def steer(s, layout):
    """Runs both routes at 128 ms a tick and checks each turn on the field."""
    green_keys = GREEN_KEYS[layout]
    red_dirs, green_dirs = ["down"], ["up"]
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


def red_growth(s, seconds):
    """Red's growth over a stretch of wall time, and the longest time that can lie between the
    two screenshots it is counted on."""
    t0 = time.monotonic()
    f0 = s.capture()
    time.sleep(seconds)
    f1 = s.capture()
    longest = time.monotonic() - t0
    return len(trails(f1)[0].path) - len(trails(f0)[0].path), longest


def most_ticks(seconds, interval_ms):
    """The most ticks a clock of that interval can give in that time: a timer never fires early,
    and one that fired late may fire again a period after its due time."""
    return seconds * 1000 / interval_ms + 2


def pace(s):
    # From 128 ms: minus doubles to 256, then two pluses halve to 64. Each is measured on a new
    # game, well before the riders can meet.
    new_game(s, before=["KP_Subtract"])
    slow, slow_time = red_growth(s, 4.0)
    restart(s, before=["KP_Add", "KP_Add"])
    fast, fast_time = red_growth(s, 4.0)
    log("pace: red grew %d px in %.2f s at 256 ms, %d px in %.2f s at 64 ms"
        % (slow, slow_time, fast, fast_time))
    # Neither runs faster than its interval allows; keypad plus made the game faster than the
    # 256 ms interval could have run it.
    if slow > most_ticks(slow_time, 256) or fast > most_ticks(fast_time, 64):
        raise Failure("faster than the interval allows: %d px in %.2f s at 256 ms, %d px in "
                      "%.2f s at 64 ms" % (slow, slow_time, fast, fast_time))
    if fast <= most_ticks(fast_time, 256):
        raise Failure("keypad plus did not speed the game up: %d px in %.2f s after it"
                      % (fast, fast_time))


def game_end(s):
    # Left alone, the riders meet head-on in column 145 and the game ends with the result text
    # and the prompt.
    def at_the_end(field):
        return has_result(field) and any(inside(p, PROMPT_BOX) for p in field.painted())

    field = s.wait_for("the result text and the prompt", at_the_end, TICK_WAIT,
                       describe=describe_painted)
    red, green = trails(field)
    for t, d in ((red, "down"), (green, "up")):
        if t.directions() != [d] or t.head[0] != RED_START[0]:
            raise Failure("riders did not run straight to their meeting: %s" % t.describe())
    bad = [p for p in field.painted()
           if not inside(p, RESULT_BOX) and not inside(p, PROMPT_BOX) and p[0] != RED_START[0]]
    if bad:
        raise Failure("stray pixels after the end: %s" % bad[:8])
    log("game ended with the result text")
    # The end stops the clock, so nothing moves after it: keypad plus, which speeds a running
    # game up, is ignored now, and the next game keeps the 64 ms a tick the last one had.
    # (Twice would make it 16 ms: past any load, faster than 64 ms allows, and the game still
    # runs for the two seconds counted.)
    new_game(s, before=["KP_Add", "KP_Add"], old=field)
    grown, took = red_growth(s, 2.0)
    if grown > most_ticks(took, 64):
        raise Failure("keypad plus after the end of a game sped the next one up: %d px in %.2f s "
                      "at 64 ms a tick" % (grown, took))
    log("the end stopped the clock: keypad plus after it ignored (%d px in %.2f s)"
        % (grown, took))


def alt_steering(s):
    # Keys pressed with Alt held reach the game too.
    restart(s)
    wait_straight(s, 2)
    s.keys("alt+Left", "alt+d")

    def turned(field):
        red, green = trails(field)
        for t in (red, green):
            check_clean(t)
        return (red.directions() == ["down", "left"] and red.runs()[-1][1] >= 3 and
                green.directions() == ["up", "right"] and green.runs()[-1][1] >= 3)

    s.wait_for("red left and green right after Alt+Left and Alt+D", turned, TICK_WAIT,
               describe=lambda f: "; ".join(t.describe() for t in trails(f)))
    log("Alt+Left and Alt+D steered")


def main(argv):
    platform, program = platforms.parse(argv, __doc__)
    with Session(program, launcher=platform.launcher) as s:
        s.set_layout("us")
        s.start_program()
        title_screen(s)
        start_and_slow_down(s)
        steer(s, "us")
        s.set_layout(platform.russian_layout)
        if platform.layout_at_start:
            s.stop_program()
            s.start_program()
            start_and_slow_down(s)
        else:
            s.focus()
            new_game(s)
        steer(s, "ru")
        s.set_layout("us")
        pace(s)
        game_end(s)
        alt_steering(s)
        s.check_alive()


if __name__ == "__main__":
    exit_with(main)
