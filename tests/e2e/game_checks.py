"""Checks on the field that both the play test and the soak make."""

import time

from field import (GREEN, GREEN_START, RED, RED_START, RESULT_BOX, TITLE_BOXES, Trail, WHITE,
                   inside)
from xsession import Failure, log

# Keypad minus doubles the interval from 1 ms; ten presses reach 1024, the slowest.
PRESSES_TO_SLOWEST = 10


def only_start_pixels(field):
    return field.painted() == {RED_START: RED, GREEN_START: GREEN}


def describe_painted(field, limit=12):
    painted = field.painted()
    items = sorted(painted.items())[:limit]
    return "%d painted pixel(s): %s%s" % (len(painted), items,
                                          " ..." if len(painted) > limit else "")


def check_title(field):
    """The title screen: some text pixels in each title box, nothing else painted."""
    painted = field.painted()
    for box in TITLE_BOXES:
        inside_box = [c for p, c in painted.items() if inside(p, box)]
        if not inside_box:
            raise Failure("no title text in box %s; %s" % (box, describe_painted(field)))
        trail = [c for c in inside_box if c in (RED, GREEN)]
        if trail:
            raise Failure("title text in a trail colour in box %s" % (box,))
    outside = [p for p in painted if not any(inside(p, b) for b in TITLE_BOXES)]
    if outside:
        raise Failure("title screen has %d painted pixel(s) outside the texts, e.g. %s"
                      % (len(outside), outside[:8]))


def has_title(field):
    painted = field.painted()
    return all(any(inside(p, b) for p in painted) for b in TITLE_BOXES)


def has_result(field):
    return any(c not in (RED, GREEN, WHITE) for c in field.painted(RESULT_BOX).values())


def restart_slowly(session, timeout=20):
    """Space on a clock just re-armed at its slowest interval (1024 ms), and the field must
    show exactly the two start pixels before the first tick. A game must be running at a
    known-slow interval already; the keypad plus-then-minus re-arms the clock with a full
    period, which gives about a second to read the field back. A loaded machine may miss
    that second, so several tries are allowed."""
    for attempt in range(1, 6):
        t0 = time.monotonic()
        session.keys("KP_Add", "KP_Subtract", "space")
        try:
            field = session.wait_for("exactly the two start pixels", only_start_pixels,
                                     timeout=1.0, describe=describe_painted)
            log("restart: exactly the two start pixels, %.2f s after the keys"
                % (time.monotonic() - t0))
            return field
        except Failure as err:
            last = err
            log("restart attempt %d missed the start pixels: %s" % (attempt, err))
    raise Failure("after Space the field never showed exactly the two start pixels "
                  "(red %s, green %s): %s" % (RED_START, GREEN_START, last))


def trails(field):
    return Trail(field, RED, RED_START), Trail(field, GREEN, GREEN_START)


def check_clean(trail):
    if trail.stray or trail.branched:
        raise Failure("%s trail is not one line: %s" % (
            "red" if trail.colour == RED else "green", trail.describe()))


def wait_straight(session, length, timeout=60):
    """Both riders run straight from their starts (red down, green up) for length pixels:
    proves that no steering key is held down."""
    def ok(field):
        red, green = trails(field)
        for t, d in ((red, "down"), (green, "up")):
            check_clean(t)
            if t.directions() not in ([], [d]):
                raise Failure("rider turned without a key: %s" % t.describe())
        return len(red.path) > length and len(green.path) > length

    return session.wait_for("straight trails of %d px" % length, ok, timeout,
                            describe=lambda f: "; ".join(t.describe() for t in trails(f)))
