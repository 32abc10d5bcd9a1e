#!/usr/bin/env python3
"""The window's frame end to end on a private X server: scroll bars at a small size, moved by
the mouse wheel and never by keys, and the title screen left as it was by keys but Space;
and, where the window system closes a window on Alt+F4 by itself (Windows, here Wine), the
program ending on Alt+F4. Where the window follows a resize
only under a window manager (Wine 10), the sizes are tried under openbox and Alt+F4 without it.

Usage: python3 -m tests.e2e.frame_test [--wine TEMPLATE_DIR] /path/to/program
Exits 0 on success, 1 on a failed check.
"""

from tests.e2e import platforms
from tests.e2e.field import OFFSET, WHITE
from tests.e2e.game_checks import describe_painted, has_title
from tests.e2e.xsession import PROGRAM_STOP_TIMEOUT, Failure, Session, exit_with, log
from tests.helpers.pixels import pixel

SMALL = (200, 150)
TIMEOUT = 30
# Wheel buttons of X: up, down and right.
WHEEL_UP, WHEEL_DOWN, WHEEL_RIGHT = 4, 5, 7
# Keys the title screen ignores: the game's but Space, and keys that would scroll a scroll area
# that had the keyboard away from its top-left corner (none that would scroll it back).
IGNORED_KEYS = ("Return", "Left", "Up", "w", "d", "KP_Add", "KP_Subtract",
                "Down", "Right", "Next", "End")


class Picture:
    """The client area as read back, pixel by pixel."""

    def __init__(self, session):
        self.width, self.height, self.raster = session.capture_raw()

    def px(self, x, y):
        return pixel(self.raster, self.width, x, y)

    def field_corner(self):
        """Where the field's white top-left corner shows: (OFFSET, OFFSET) unless scrolled."""
        row = OFFSET + 20
        column = OFFSET + 20
        left = next(x for x in range(self.width) if self.px(x, row) == WHITE)
        top = next(y for y in range(self.height) if self.px(column, y) == WHITE)
        return left, top


def wait_for_picture(s, what, predicate):
    return s.wait_for(what, predicate, TIMEOUT, capture=lambda: Picture(s),
                      describe=lambda p: "%dx%d, field corner at %s"
                      % (p.width, p.height, p.field_corner()))


def wheel(s, button, what, moved):
    """Turns the wheel; returns where the field's corner shows once moved holds for it."""
    s.run(["xdotool", "click", str(button)])
    return wait_for_picture(s, what, lambda p: moved(p.field_corner())).field_corner()


def keys_then_wheel(s, button, what, moved):
    s.keys(*IGNORED_KEYS)
    return wheel(s, button, what, moved)


def small_size_scrolls(s):
    s.run(["xdotool", "windowsize", "--sync", s.wid, str(SMALL[0]), str(SMALL[1])])
    picture = wait_for_picture(s, "a client area of %dx%d" % SMALL,
                               lambda p: (p.width, p.height) == SMALL)
    if picture.field_corner() != (OFFSET, OFFSET):
        raise Failure("at %dx%d the field's corner is at %s, not %d px in"
                      % (SMALL + (picture.field_corner(), OFFSET)))

    # Keys belong to the game: on the title screen none of them scrolls (nor changes the field:
    # see full_size_shows_all). The window handles the wheel after the keys sent before it, so
    # once the wheel has scrolled one way, the keys have been handled: the other way, where
    # the field's corner still shows, must not have moved.
    s.run(["xdotool", "mousemove", "--window", s.wid, "50", "50"])
    down = keys_then_wheel(s, WHEEL_DOWN, "the field scrolled up by the wheel",
                           lambda corner: corner[1] < OFFSET)
    if down[0] != OFFSET:
        raise Failure("keys scrolled the small window sideways: the field's corner is at %s"
                      % (down,))
    wheel(s, WHEEL_UP, "the field back in its place by the wheel (not if keys scrolled down)",
          lambda corner: corner == (OFFSET, OFFSET))
    right = keys_then_wheel(s, WHEEL_RIGHT, "the field scrolled left by the wheel",
                            lambda corner: corner[0] < OFFSET)
    if right[1] != OFFSET:
        raise Failure("keys scrolled the small window down: the field's corner is at %s"
                      % (right,))
    log("small window: scrolled by the wheel, never by keys (the field's corner at %s, then %s)"
        % (down, right))


def full_size_shows_all(s, size, title):
    """Back at the stored size, the whole field shows: the title screen as it was before the
    keys the small window had, which were handled before the wheel it scrolled by."""
    s.run(["xdotool", "windowsize", "--sync", s.wid, str(size[0]), str(size[1])])
    wait_for_picture(s, "the field back in its place at %dx%d" % size,
                     lambda p: (p.width, p.height) == size and
                     p.field_corner() == (OFFSET, OFFSET))
    s.wait_for("the whole title screen as it was before the keys", lambda f: f == title,
               TIMEOUT, describe=describe_painted)
    log("stored size again: the whole field in its place, the title screen unchanged by keys")


def alt_f4_closes(s):
    s.keys("space")
    s.keys("alt+F4")
    try:
        code = s.prog.wait(PROGRAM_STOP_TIMEOUT)
    except Exception as err:
        raise Failure("the program still runs %d s after Alt+F4 (%s)"
                      % (PROGRAM_STOP_TIMEOUT, err))
    if code != 0:
        raise Failure("the program ended with status %d after Alt+F4" % code)
    log("Alt+F4 during a game closed the program (status 0)")


def main(argv):
    platform, program = platforms.parse(argv, __doc__)
    wm = platform.resized_by_window_manager
    with Session(program, launcher=platform.launcher, window_manager=wm) as s:
        s.start_program()
        title = s.wait_for("the title screen", has_title, TIMEOUT, describe=describe_painted)
        stored = s.client_size()
        small_size_scrolls(s)
        full_size_shows_all(s, stored, title)
        if platform.closes_on_alt_f4 and not wm:
            alt_f4_closes(s)
    if platform.closes_on_alt_f4 and wm:
        # Alt+F4 is the window system's own here, not a window manager's.
        with Session(program, launcher=platform.launcher) as s:
            s.start_program()
            s.wait_for("the title screen", has_title, TIMEOUT, describe=describe_painted)
            alt_f4_closes(s)


if __name__ == "__main__":
    exit_with(main)
