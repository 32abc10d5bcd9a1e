"""Checks on the field that both the play test and the soak make."""

from tests.e2e.field import (GREEN, GREEN_START, RED, RED_START, RESULT_BOX, TITLE_BOXES, Trail,
                             WHITE, inside)
from tests.e2e.xsession import Failure, log

# Keypad minus doubles the interval from 1 ms; ten presses reach 1024, the slowest.
PRESSES_TO_SLOWEST = 10
SLOWEST = ("KP_Subtract",) * PRESSES_TO_SLOWEST

TICK_WAIT = 60  # seconds a few ticks may take on a loaded machine, sanitizers included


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


def trails(field):
    return Trail(field, RED, RED_START), Trail(field, GREEN, GREEN_START)


def check_clean(trail):
    if trail.stray or trail.branched:
        raise Failure("%s trail is not one line: %s" % (
            "red" if trail.colour == RED else "green", trail.describe()))


def straight_trails(field):
    """The two trails if they are all the field shows and each runs straight from its start
    (red down, green up); None otherwise."""
    red, green = trails(field)
    for t, d in ((red, "down"), (green, "up")):
        if not t.path or t.stray or t.branched or t.directions() not in ([], [d]):
            return None
    if len(field.painted()) != len(red.path) + len(green.path):
        return None
    return red, green


def is_new_game(field):
    """A game Space just started and nobody steered: the two start pixels and straight trails
    of equal length grown from them, and nothing else. Any length: how many ticks passed
    before the screenshot does not matter."""
    found = straight_trails(field)
    return found is not None and len(found[0].path) == len(found[1].path)


def describe_trails(field):
    return "; ".join(t.describe() for t in trails(field)) + "; " + describe_painted(field)


def new_game(session, before=(), after=(), old=None):
    """Presses the keys before, Space and the keys after, and waits for the new game's field.
    The field on screen (old, if already read) must show something no new game shows (a
    text, a turn): until the program has handled the keys the screen still shows the old
    field, and only this way can the new game not be mistaken for it."""
    if old is None:
        old = session.capture()
    if is_new_game(old):
        raise Failure("the field already looks like a new game, so the next one could not "
                      "be told from it: %s" % describe_trails(old))
    session.keys(*before, "space", *after)
    field = session.wait_for("a new game: only straight trails of equal length from the start "
                             "pixels", is_new_game, TICK_WAIT, describe=describe_trails)
    log("new game: %s" % describe_trails(field))
    return field


def restart(session, lead_in=(), before=()):
    """Space in a running game that nobody has steered (the keys lead_in may start one): red
    turns left first, so that the old field shows a turn, then the keys before and Space.
    Returns the new game's field."""
    def turned(field):
        red, green = trails(field)
        return (red.directions() in (["left"], ["down", "left"]) and not red.stray
                and green.directions() in ([], ["up"]) and not green.stray
                and len(field.painted()) == len(red.path) + len(green.path))

    session.keys(*lead_in, "Left")
    old = session.wait_for("red's turn to the left", turned, TICK_WAIT, describe=describe_trails)
    return new_game(session, before, old=old)


def wait_straight(session, length, timeout=TICK_WAIT):
    """Both riders run straight from their starts (red down, green up) for more than length
    pixels, with nothing else on the field: proves that no steering key is held down."""
    def ok(field):
        found = straight_trails(field)
        return found is not None and min(len(t.path) for t in found) > length

    return session.wait_for("straight trails of more than %d px" % length, ok, timeout,
                            describe=describe_trails)
